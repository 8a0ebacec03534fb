#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character on a desktop with a window manager: a place off the screen keeps the whole
# character on it, and the next move starts from where the character is; the window manager's
# close hides the character, and opening it again brings it back; long speech in the balloon,
# saved as a series of screenshots to look at.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: desktop_e2e.sh PROGRAM CHARACTER_FOLDER [SCREENSHOT_DIR]
set -euo pipefail
program=$1
characters=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

settled_place() { # window: its place once it has stopped moving
  local last="" place
  for _ in $(seq 60); do
    place=$(place_of "$1")
    if [ "$place" = "$last" ]; then
      echo "$place"
      return 0
    fi
    last=$place
    sleep 0.5
  done
  fail "window $1 is still moving"
}

timed_move() { # window x y: moves it there and prints how many milliseconds that took
  set_box 44 58 "$2"
  set_box 104 58 "$3"
  local start
  start=$(now_ms)
  click_client 174 60
  wait_for 30 is_at "$1" "$2,$3" || fail "the character is at $(place_of "$1"), not $2,$3"
  echo $(($(now_ms) - start))
}

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for 10 character_window Genie || fail "no character window"
genie=$(character_window Genie)
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
read -r genie_w genie_h < <(xwininfo -id "$genie" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
sleep 2

# Places off the screen keep the whole character on it.
for target in "-500 -300" "5000 5000"; do
  read -r x y <<<"$target"
  request_move "$x" "$y"
  IFS=, read -r gx gy <<<"$(settled_place "$genie")"
  if [ "$gx" -lt 0 ] || [ "$gy" -lt 0 ] || [ $((gx + genie_w)) -gt "$screen_w" ] ||
    [ $((gy + genie_h)) -gt "$screen_h" ]; then
    fail "after a move to $x,$y the character (${genie_w}x$genie_h) is at $gx,$gy, not wholly on the ${screen_w}x$screen_h screen"
  fi
  echo "ok: a move to $x,$y leaves the whole character on the screen, at $gx,$gy"
done
corner="$gx $gy"

# From there a move takes as long as the same move from a place on screen.
from_off=$(timed_move "$genie" 600 400)
# shellcheck disable=SC2086 # the corner is two numbers
back=$(timed_move "$genie" $corner)
echo "ok: 600,400 reached in $from_off ms after the move off the screen; the way back took $back ms"
[ "$from_off" -le $((back * 3 / 2 + 1000)) ] ||
  fail "the move after the one off the screen took $from_off ms, the same way back $back ms"

# The window manager's close hides the character; the program goes on.
wmctrl -c Genie
gone() { ! character_window Genie >/dev/null; }
wait_for 10 gone || fail "the character is still on screen after the window manager closed it"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character's window was closed"
request_move 300 300
sleep 1
gone || fail "a move brought the closed character back before it was shown"
echo "ok: the window manager's close hid the character and the program went on"

# Opening the character again brings it back, and it moves as before.
click_client 116 24
sleep 1
xdotool type --delay 10 "$characters/Genie.acs"
xdotool key Return
wait_for 10 character_window Genie || fail "the character did not come back when opened again"
genie=$(character_window Genie)
sleep 2
request_move 950 480
wait_for 15 is_at "$genie" 950,480 || fail "the character is at $(place_of "$genie"), not 950,480"
echo "ok: opening the character again brought it back, and it moves"

# A long text in the balloon, as a user would read it: a screenshot each second.
text="Once upon a time there was a small program that lived on the desktop and helped its user \
with letters, with sums and with the weather. It read aloud whatever it was given, a word at a \
time, and each word stayed in its balloon long enough to be read."
click_client 300 120
type_text "$text"
click_client 328 260
balloon() { # the program's visible window that is neither Form1 nor the character
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v -x -e "$form" -e "$genie" | head -n 1 | grep .
}
wait_for 10 balloon || fail "no balloon while the character speaks"
rm -f "$shots"/balloon-*.png
for second in $(seq -w 0 59); do
  import -window root -crop 580x450+700+250 +repage "$shots/balloon-$second.png"
  balloon >/dev/null || break
  sleep 1
done
echo "ok: the balloon showed the speech ($(find "$shots" -name 'balloon-*.png' | wc -l) screenshots in $shots)"

close_form
