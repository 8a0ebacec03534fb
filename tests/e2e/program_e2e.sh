#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server with a window manager and the real engine: it starts
# and shows Genie, a click plays an animation, typed coordinates move the character there,
# the dialog opens the second character and then one just made with acstool, and closing the
# window exits 0.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: program_e2e.sh PROGRAM ROBOT_ACS ACSTOOL [SCREENSHOT_DIR]
set -euo pipefail
program=$1
robot=$2
acstool=$3
shots=${4:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form

# The outer frame at 246,201, 442x312, as the window manager reports it once it has framed it.
framed_as_stored() { [ "$(outer_frame)" = "246,201 442x312" ]; }
wait_for "$hang" framed_as_stored || fail "outer frame is $(outer_frame), not 246,201 442x312"
echo "ok: Form1's outer frame is $(outer_frame)"
find_form

wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
import -window root "$shots/started.png"
echo "ok: the character is on screen (window $genie)"

# A click on the first animation name; the list then shows a selection. Nothing else of the
# program lies over the list to change its picture.
uncovered 8 108 213 30
before=$(region_sum $((cx + 8)) $((cy + 108)) 213 30)
click_client 40 114
list_changed() { [ "$(region_sum $((cx + 8)) $((cy + 108)) 213 30)" != "$before" ]; }
wait_for "$hang" list_changed || fail "the click on the animation list changed nothing"
echo "ok: an animation was picked"

# Typed coordinates and Переместить move the character window there, clear of Form1.
request_move 800 250
wait_for "$hang" is_at "$genie" 800,250 ||
  fail "the character is at $(place_of "$genie"), not 800,250"
import -window root "$shots/moved.png"
echo "ok: the character moved to 800,250"

# The dialog opens the second character in place of the first.
open_character "$robot" Robot
import -window root "$shots/opened.png"
echo "ok: the second character replaced the first"

# A character made with acstool new, packed and checked, opens as the shipped ones do.
made="$shots/made"
rm -rf "$made"
mkdir -p "$made"
"$acstool" new Pip "$made/Pip" >/dev/null || fail "acstool new failed"
"$acstool" pack "$made/Pip" "$made/Pip.acs" >/dev/null || fail "acstool pack failed"
"$acstool" check "$made/Pip.acs" >/dev/null || fail "acstool check refused the new character"
open_character "$made/Pip.acs" Pip
import -window root "$shots/made.png"
echo "ok: a character made with acstool new opens"

# The window manager's close request ends the program with exit code 0.
close_form
