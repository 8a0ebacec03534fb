#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's icon in a system tray of X (trayer, a tray of XEmbed): the program starts with
# no tray and shows no icon; once a tray comes up the icon is embedded in it; a right-click on
# the icon opens its menu, whose first entry hides the character, then shows it again, and whose
# last, Quit, ends the program as closing Form1 does.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: tray_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

tray=
cleanup() {
  for p in ${pid:-} $tray; do kill "$p" 2>/dev/null || true; done
  rm -rf "$XDG_CACHE_HOME"
}
trap cleanup EXIT

tray_icon() { # the program's window that the tray holds, somewhere under the tray's windows
  local window
  for window in $(xdotool search --pid "$tray" 2>/dev/null); do
    xwininfo -tree -id "$window" 2>/dev/null
  done | awk '{print $1}' | grep -x -F -f <(xdotool search --pid "$pid" 2>/dev/null |
    while read -r w; do printf '0x%x\n' "$w"; done) | first_line
}

viewable() { # window
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
unmapped() { ! viewable "$1"; }

open_tray_menu() { # right-clicks the icon; sets mx my mw mh of the menu it opens
  local x y w h
  read -r x y w h < <(geometry "$icon")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  wait_for "$hang" popup_menu || fail "a right-click on the tray icon at $x,$y opened no menu"
  read -r mx my mw mh < <(geometry "$(popup_menu)")
}

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
shown=$(xdotool search --onlyvisible --pid "$pid" | sort)
[ "$shown" = "$(printf '%s\n' "$form" "$genie" | sort)" ] ||
  fail "with no tray the program shows more than Form1 and the character: $shown"
echo "ok: with no tray the program shows Form1 and the character, and no icon"

trayer --edge top --align right --widthtype request --height 32 >/dev/null 2>&1 &
tray=$!
wait_for "$hang" tray_icon || fail "the tray that came up holds no icon of the program"
icon=$(tray_icon)
import -window root "$shots/tray.png"
echo "ok: the tray that came up after the program holds its icon ($(geometry "$icon"))"

open_tray_menu
import -window root "$shots/tray-menu.png"
choose first
wait_for "$hang" unmapped "$genie" || fail "the character is still on screen after Hide on the tray's menu"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character was hidden"
echo "ok: Hide, first on the tray icon's menu (${mw}x$mh), hid the character"

open_tray_menu
choose first
wait_for "$hang" viewable "$genie" || fail "the character did not come back after Show on the tray's menu"
character_window Genie >/dev/null || fail "the character's window is not titled Genie once shown"
echo "ok: Show, first on the tray icon's menu once hidden, showed the character again"

open_tray_menu
choose last
code=0
wait_for "$hang" bash -c "! kill -0 $pid" || fail "the program did not end after Quit on the tray's menu"
wait "$pid" || code=$?
pid=
[ "$code" = 0 ] || fail "exit code $code after Quit on the tray's menu"
echo "ok: Quit, last on the tray icon's menu, ended the program with 0"
