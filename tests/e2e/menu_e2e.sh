#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's own menu on a desktop with a window manager, and what the session bus tells of
# it: a right-click on the character opens the menu and is told as Clicked; its first entry,
# Hide, hides the character, told as Hidden by the user; a command a script put there through
# the bus is told as CommandChosen, and is on the menu of the next character opened too; the
# window manager's close is told as Hidden by it. The program goes on throughout.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: menu_e2e.sh PROGRAM ROBOT_ACS [SCREENSHOT_DIR]
set -euo pipefail
program=$1
robot=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

scratch=$(mktemp -d)
bus_pid=
monitor=
cleanup() {
  for p in ${pid:-} $monitor $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch" "$XDG_CACHE_HOME"
}
trap cleanup EXIT

name=org.familiar.Character
object=/org/familiar/Character
call() { # method args...: through gdbus, as a script would
  gdbus call --session --dest "$name" --object-path "$object" --method "$name.$1" "${@:2}"
}
told() { # pattern: a line gdbus monitor printed of the program's signals
  grep -q -- "$1" "$scratch/signals"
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

gone() { ! character_window Genie >/dev/null; }
told_twice() { # pattern
  [ "$(grep -c -- "$1" "$scratch/signals")" = 2 ]
}

open_menu() { # character window: right-clicks the character itself, not what its shape leaves
  # clear; sets px py, and mx my mw mh of the menu it opens
  wait_for "$hang" point_on "$1" || fail "no point of the character's window takes the pointer"
  read -r px py < <(point_on "$1")
  xdotool click 3
  wait_for "$hang" popup_menu || fail "a right-click on the character at $px,$py opened no menu"
  read -r mx my mw mh < <(geometry "$(popup_menu)")
}

export QT_QPA_PLATFORM=xcb
start_session_bus

"$program" &
pid=$!
find_form
wait_for "$hang" gdbus introspect --session --dest "$name" --object-path "$object" ||
  fail "familiar did not come onto the bus"
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
gdbus monitor --session --dest "$name" >"$scratch/signals" 2>&1 &
monitor=$!
wait_for "$hang" grep -q 'is owned by' "$scratch/signals" || fail "gdbus monitor did not start"
# Clear of Form1, whose button opens the next character.
call MoveTo 800 250 >/dev/null
wait_for "$hang" is_at "$genie" 800,250 || fail "the character is at $(place_of "$genie"), not 800,250"

call AddCommand greet "Say hello" >/dev/null
open_menu "$genie"
import -window root "$shots/menu.png"
wait_for "$hang" told "\.Clicked ('right', $px, $py)" ||
  fail "the right-click at $px,$py was not told as Clicked: $(grep Clicked "$scratch/signals")"
echo "ok: a right-click on the character at $px,$py opened its menu (${mw}x$mh at $mx,$my), told as Clicked"

# Hide comes first of its entries: Hide, Stop, then the command.
choose first
wait_for "$hang" gone || fail "the character is still on screen after Hide on its menu"
wait_for "$hang" told "\.Hidden ('user',)" || fail "the hide was not told as the user's"
wait_for "$hang" told "PropertiesChanged ('$name', {'Visible': <false>}" ||
  fail "Visible was not told as changed"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character was hidden"
import -window root "$shots/hidden.png"
echo "ok: Hide on the character's menu hid the character, told as Hidden by the user, and the program went on"

# The command the bus added comes last, and choosing it is told.
call Show >/dev/null
wait_for "$hang" character_window Genie || fail "the character is not on screen after Show"
open_menu "$(character_window Genie)"
choose last
wait_for "$hang" told "\.CommandChosen ('greet',)" || fail "choosing the command was not told"
echo "ok: the command AddCommand put last on the menu (${mw}x$mh) was told as CommandChosen"

# The next character the window opens has the command on its menu too.
open_character "$robot" Robot
robot_window=$(character_window Robot)
open_menu "$robot_window"
choose last
wait_for "$hang" told_twice "\.CommandChosen ('greet',)" ||
  fail "the command was not on the menu of the character opened next"
echo "ok: the character opened next has the command on its menu (${mw}x$mh) too"

wmctrl -c Robot
wait_for "$hang" told "\.Hidden ('window-manager',)" ||
  fail "the window manager's close was not told as Hidden by it"
echo "ok: the window manager's close was told as Hidden by it"

close_form
