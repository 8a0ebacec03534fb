#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character on a desktop of two workspaces: switching to the second keeps the character and
# its balloon there, while Form1, an ordinary window, stays behind on the first.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: workspaces_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

map_state() { # window: IsViewable, IsUnMapped or IsUnviewable
  xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}'
}

is_viewable() { # window
  [ "$(map_state "$1")" = IsViewable ]
}

is_unmapped() { # window
  [ "$(map_state "$1")" = IsUnMapped ]
}

workspace_shown() { # number: the window manager shows that workspace
  wmctrl -d | awk -v n="$1" '$2 == "*" {found = $1 == n} END {exit !found}'
}

switch_to() { # number
  wmctrl -s "$1"
  wait_for "$hang" workspace_shown "$1" || fail "the window manager did not show workspace $1"
}

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
wmctrl -n 2
has_two() { [ "$(wmctrl -d | wc -l)" = 2 ]; }
wait_for "$hang" has_two || fail "the window manager did not make a second workspace"

switch_to 1
wait_for "$hang" is_viewable "$genie" ||
  fail "the character is $(map_state "$genie") on the second workspace, not viewable"
wait_for "$hang" is_unmapped "$form" ||
  fail "Form1 is $(map_state "$form") on the second workspace: it should stay on the first"
import -window root "$shots/second-workspace.png" 2>/dev/null || true
echo "ok: on the second workspace the character is viewable and Form1 is not"

# The balloon, shown anew for each speech, follows as well: the first speech ends on the first
# workspace, and the second is heard on the second.
switch_to 0
wait_for "$hang" is_viewable "$form" || fail "Form1 is $(map_state "$form") back on the first workspace"
set_box 300 120 "Hello."
click_client 328 260
wait_for "$hang" balloon "$genie" || fail "no balloon while the character speaks"
no_balloon() { ! balloon "$genie" >/dev/null; }
wait_for "$hang" no_balloon || fail "the balloon stayed after a short speech"
set_box 300 120 "Once upon a time there was a small program that lived on the desktop and \
helped its user with letters, with sums and with the weather, and read aloud whatever it was given."
click_client 328 260
wait_for "$hang" balloon "$genie" || fail "no balloon while the character speaks again"
said=$(balloon "$genie")
switch_to 1
wait_for "$hang" is_viewable "$said" ||
  fail "the balloon is $(map_state "$said") on the second workspace, not viewable"
echo "ok: the balloon of the next speech is viewable on the second workspace too"

switch_to 0
wait_for "$hang" is_viewable "$form" || fail "Form1 is $(map_state "$form") back on the first workspace"
close_form
