#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's pictures on the screen, as a user sees them, frame by frame: Genie and the
# Robot each show, play two gestures and go (Genie as the Robot is opened, the Robot by the
# window manager's close) while frame_check watches their place over a background that varies,
# and checks every picture against their frames, blended (a compositor runs) or dithered (none
# does).
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: display_e2e.sh PROGRAM CHARACTER_FOLDER FRAME_CHECK blended|dithered [SCREENSHOT_DIR]
set -euo pipefail
program=$1
characters=$2
check=$3
mode=$4
shots=${5:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
wm=${FAMILIAR_VIRTUAL_WM_PID:?"the window manager of scripts/virtual-desktop --wm openbox is needed"}
background=$shots/background.png
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
convert -size "${screen_w}x$screen_h" gradient:'#1d3b5a-#e8c890' "$background"
# The root's picture, which a compositor draws behind the windows too.
"$check" background "$background" || fail "the background could not be set"

watch() { # name: frame_check on the character's place, in the background; sets watcher
  rm -rf "${shots:?}/$1"
  "$check" "$characters/$1.acs" "$mode" "$1" "$background" 40 "$shots/$1" >"$shots/$1.txt" 2>&1 &
  watcher=$!
}

checked() { # name watcher: what frame_check found; the held window manager goes on then
  local verdict=0
  wait "$2" || verdict=$?
  kill -CONT "$wm"
  [ "$verdict" = 0 ] || fail "$1: $(cat "$shots/$1.txt")"
  echo "ok: $(tail -n 1 "$shots/$1.txt")"
}

gestures() { # two from the animation list
  sleep 3
  click_client 40 $((114 + 13 * 3))
  sleep 3
  click_client 40 $((114 + 13 * 4))
  sleep 3
}

# Each character goes while the window manager is held up, as on a busy machine: the frame the
# manager keeps around the character's window until it hears of it must show nothing meanwhile.
watch Genie
genie=$watcher
start_program "$program"
find_form
gestures

# Genie goes as another character is opened.
watch Robot
type_in_open_dialog "$characters/Robot.acs"
kill -STOP "$wm"
xdotool key Return
checked Genie "$genie"

# The robot goes by the window manager's close.
gestures
wmctrl -c Robot
sleep 0.5
kill -STOP "$wm"
checked Robot "$watcher"

close_form
