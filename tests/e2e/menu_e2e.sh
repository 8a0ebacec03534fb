#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's own menu on a desktop with a window manager: a right-click on the character
# opens it, its first entry, Hide, hides the character, and the program goes on.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: menu_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

geometry() { # window: "x y w h" of it on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

under_pointer() { # window: it, or the window manager's frame around it, is under the pointer
  local under
  under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  [ "$under" = "$1" ] || xwininfo -children -id "$under" 2>/dev/null | grep -q "^ *$(printf '0x%x' "$1") "
}

point_on() { # window: moves the pointer onto the window's shape near its middle; prints "x y"
  local x y w h dx dy
  read -r x y w h < <(geometry "$1")
  for dy in 0 -16 16 -32 32 -48 48; do
    for dx in 0 -16 16 -32 32; do
      xdotool mousemove $((x + w / 2 + dx)) $((y + h / 2 + dy))
      if under_pointer "$1"; then
        echo $((x + w / 2 + dx)) $((y + h / 2 + dy))
        return 0
      fi
    done
  done
  return 1
}

popup_menu() { # the program's visible pop-up menu: its one window the window manager leaves be
  local window
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

gone() { ! character_window Genie >/dev/null; }
menu_gone() { ! popup_menu >/dev/null; }

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)

# The pointer on the character itself, not on what its shape leaves clear.
wait_for "$hang" point_on "$genie" || fail "no point of the character's window takes the pointer"
read -r px py < <(point_on "$genie")
xdotool click 3
wait_for "$hang" popup_menu || fail "a right-click on the character at $px,$py opened no menu"
menu=$(popup_menu)
import -window root "$shots/menu.png"
read -r mx my mw mh < <(geometry "$menu")
echo "ok: a right-click on the character at $px,$py opened its menu (${mw}x$mh at $mx,$my)"

# Hide comes first of its two entries, Hide and Stop.
xdotool mousemove $((mx + mw / 2)) $((my + mh / 4)) click 1
wait_for "$hang" gone || fail "the character is still on screen after Hide on its menu"
wait_for "$hang" menu_gone || fail "the menu stayed after Hide was chosen"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character was hidden"
import -window root "$shots/hidden.png"
echo "ok: Hide on the character's menu hid the character and the program went on"

close_form
