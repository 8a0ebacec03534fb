#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character on a desktop with a window manager: a place off the screen keeps the whole
# figure on it, reaching the screen's corner, and the next move starts from where the character
# is; the window manager's close hides the character, and opening it again brings it back; long
# speech in the balloon, saved as a series of screenshots to look at.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: desktop_e2e.sh PROGRAM CHARACTER_FOLDER [SCREENSHOT_DIR]
set -euo pipefail
program=$1
characters=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

settled_place() { # window from: its place once it has left that one and stopped (for a second)
  local last="" place still=0
  for _ in $(seq $((hang * 2))); do
    place=$(place_of "$1")
    if [ "$place" = "$last" ] && [ "$place" != "$2" ]; then
      still=$((still + 1))
      if [ "$still" -ge 3 ]; then
        echo "$place"
        return 0
      fi
    else
      still=0
    fi
    last=$place
    sleep 0.5
  done
  fail "window $1 is still moving"
}

glide() { # window x y: moves it there and prints the places it passed, "x y" a line, from its own
  set_box 44 58 "$2"
  set_box 104 58 "$3"
  local place
  place=$(place_of "$1")
  echo "${place/,/ }"
  click_client 174 60
  for _ in $(seq $((hang * 20))); do
    place=$(place_of "$1")
    echo "${place/,/ }"
    [ "$place" != "$2,$3" ] || return 0
    sleep 0.05
  done
  fail "the character is at $(place_of "$1"), not $2,$3"
}

off_the_way() { # x0 y0 x1 y1: how many pixels the farthest place read lies off the way between
  awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" '{
    dx = x1 - x0; dy = y1 - y0; l = dx * dx + dy * dy
    t = l > 0 ? (($1 - x0) * dx + ($2 - y0) * dy) / l : 0
    t = t < 0 ? 0 : t > 1 ? 1 : t
    ex = x0 + t * dx - $1; ey = y0 + t * dy - $2; d = sqrt(ex * ex + ey * ey)
    if (d > far) far = d
  } END { printf "%d\n", far }'
}

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
read -r genie_w genie_h < <(xwininfo -id "$genie" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

figure_box() { # region before.png: "left top right bottom" in the region of what differs from
  # the shot before, over a few seconds of shots (the figure breathes at rest); a clear border is
  # added so that a figure in the corner pixel does not hide it
  local left=$((genie_w * 2)) top=$((genie_h * 2)) right=-1 bottom=-1 w h x y
  for _ in $(seq 14); do
    import -window root -crop "$1" +repage "$shots/corner-after.png"
    read -r w h x y <<<"$(convert "$2" "$shots/corner-after.png" -compose difference -composite \
      -threshold 0 -bordercolor black -border 1 -format '%@' info: | tr 'x+' '  ')"
    if [ "$w" -gt 0 ] && [ "$h" -gt 0 ]; then
      left=$((x - 1 < left ? x - 1 : left)) top=$((y - 1 < top ? y - 1 : top))
      right=$((x + w - 2 > right ? x + w - 2 : right))
      bottom=$((y + h - 2 > bottom ? y + h - 2 : bottom))
    fi
    sleep 0.25
  done
  echo "$left $top $right $bottom"
}

# Places off the screen keep the whole figure on it, up to the screen's edges: its pixels, told
# by what shots of the corner show that one before the move did not, reach both of the corner's
# edges. Form1 is moved out of the corners first.
xdotool windowmove "$form" 400 20
find_form
for target in "-5000 -5000 0 0" "5000 5000 $((screen_w - genie_w)) $((screen_h - genie_h))"; do
  read -r x y rx ry <<<"$target"
  region=${genie_w}x$genie_h+$rx+$ry
  import -window root -crop "$region" +repage "$shots/corner-before.png"
  from=$(place_of "$genie")
  request_move "$x" "$y"
  IFS=, read -r gx gy <<<"$(settled_place "$genie" "$from")"
  read -r left top right bottom <<<"$(figure_box "$region" "$shots/corner-before.png")"
  if [ "$x" -lt 0 ]; then
    gap_x=$left gap_y=$top
  else
    gap_x=$((genie_w - 1 - right)) gap_y=$((genie_h - 1 - bottom))
  fi
  if [ "$gap_x" -gt 2 ] || [ "$gap_y" -gt 2 ] || [ "$gap_x" -lt 0 ] || [ "$gap_y" -lt 0 ]; then
    fail "after a move to $x,$y the window is at $gx,$gy and its figure ($left,$top to $right,$bottom in $region) is $gap_x,$gap_y pixels from the corner"
  fi
  echo "ok: a move to $x,$y puts the window at $gx,$gy and its figure $gap_x,$gap_y pixels from the corner"
done
corner="$gx $gy"

# From there the next move starts where the character is, not at the place off the screen: each
# place it passes lies on the way from the corner to its goal, and back.
for leg in "$corner 600 400" "600 400 $corner"; do
  read -r x0 y0 x1 y1 <<<"$leg"
  passed=$(glide "$genie" "$x1" "$y1")
  far=$(off_the_way "$x0" "$y0" "$x1" "$y1" <<<"$passed")
  [ "$far" -le 32 ] ||
    fail "the glide from $x0,$y0 to $x1,$y1 passed $far pixels off its way: $(echo "$passed" | tr '\n' ' ')"
  echo "ok: the glide from $x0,$y0 to $x1,$y1 kept to its way ($(echo "$passed" | wc -l) places, $far pixels off at most)"
done

# The window manager's close hides the character; the program goes on.
wmctrl -c Genie
gone() { ! character_window Genie >/dev/null; }
wait_for "$hang" gone || fail "the character is still on screen after the window manager closed it"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character's window was closed"
request_move 300 300
sleep 1
gone || fail "a move brought the closed character back before it was shown"
echo "ok: the window manager's close hid the character and the program went on"

# Opening the character again brings it back, and it moves as before.
open_character "$characters/Genie.acs" Genie
genie=$(character_window Genie)
request_move 950 480
wait_for "$hang" is_at "$genie" 950,480 || fail "the character is at $(place_of "$genie"), not 950,480"
echo "ok: opening the character again brought it back, and it moves"

# A long text in the balloon, as a user would read it: a screenshot each second.
text="Once upon a time there was a small program that lived on the desktop and helped its user \
with letters, with sums and with the weather. It read aloud whatever it was given, a word at a \
time, and each word stayed in its balloon long enough to be read."
set_box 300 120 "$text"
click_client 328 260
wait_for "$hang" balloon "$genie" || fail "no balloon while the character speaks"
rm -f "$shots"/balloon-*.png
for second in $(seq -w 0 59); do
  import -window root -crop 580x450+700+250 +repage "$shots/balloon-$second.png"
  balloon "$genie" >/dev/null || break
  sleep 1
done
echo "ok: the balloon showed the speech ($(find "$shots" -name 'balloon-*.png' | wc -l) screenshots in $shots)"

close_form
