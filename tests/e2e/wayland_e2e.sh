#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a Wayland session with XWayland and Qt's Wayland platform installed: it runs
# on X11 through XWayland, both its windows map, a move moves the character, the character stays
# above a window raised after it for presses and drags as it is drawn, and closing exits 0.
# With no X server at all it says so before anything else and exits 1.
# Runs in the session it is given (scripts/virtual-desktop --wm weston). That session has no
# input devices, so clicks and the close are sent to the windows (window_events), and keys too.
# Usage: wayland_e2e.sh PROGRAM WINDOW_EVENTS QT_PLATFORM_PLUGINS [SCREENSHOT_DIR]
set -euo pipefail
program=$1
export E2E_SEND=$2
plugins=$3
shots=${4:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

if [ -z "${WAYLAND_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
  fail "not in a Wayland session with XWayland"
fi
# Without Qt's Wayland platform a wrong choice of platform would go unseen.
compgen -G "$plugins/libqwayland-*.so" >/dev/null || fail "Qt's Wayland platform is not in $plugins"

# With no X server the program says so first, and nothing else starts.
for session in "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" "WAYLAND_DISPLAY="; do
  code=0
  timeout "$hang" env -u QT_QPA_PLATFORM -u DISPLAY "$session" "$program" >"$shots/no-x.out" 2>&1 ||
    code=$?
  [ "$code" = 1 ] || fail "exit code $code with no X server ($session), not 1"
  head -n 1 "$shots/no-x.out" | grep -q -e 'no X server' -e 'нет X-сервера' ||
    fail "with no X server ($session) the program said first: $(head -n 1 "$shots/no-x.out")"
done
echo "ok: with no X server the program says so first and exits 1"

unset QT_QPA_PLATFORM
start_program "$program"
find_form
grep -q libqxcb "/proc/$pid/maps" || fail "the program is not on Qt's X11 platform"
grep -q libqwayland "/proc/$pid/maps" && fail "the program loaded Qt's Wayland platform"
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
echo "ok: on X11 through XWayland, Form1 and the character mapped (character at $(place_of "$genie"))"

request_move 600 400
wait_for "$hang" is_at "$genie" 600,400 || fail "the character is at $(place_of "$genie"), not 600,400"
import -window "$genie" "$shots/character.png" 2>/dev/null || true
echo "ok: the character moved to 600,400"

# Another window raised over the character's place: a press there still reaches the character,
# as it is drawn on top, and dragging it moves the character, not the window below. The
# compositor places the window where it will, and the character is sent into it.
covered=$XDG_CACHE_HOME/cover.out
"$E2E_SEND" cover 0 0 500 500 >"$covered" &
cover=$!
trap 'if [ -n "${cover:-}" ]; then kill "$cover" 2>/dev/null; fi
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$XDG_CACHE_HOME"' EXIT
wait_for "$hang" grep -q mapped "$covered" || fail "the covering window was not mapped"
IFS=, read -r over_x over_y <<<"$(place_of "$(awk '/mapped/ {print $2}' "$covered")")"
read -r genie_w genie_h < <(xwininfo -id "$genie" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
goal_x=$((over_x + 100)) goal_y=$((over_y + 100))
request_move "$goal_x" "$goal_y"
wait_for "$hang" is_at "$genie" "$goal_x,$goal_y" ||
  fail "the character is at $(place_of "$genie"), not $goal_x,$goal_y"
body_x=$((goal_x + genie_w / 2)) body_y=$((goal_y + genie_h * 11 / 20))
reaches_genie() { [ "$("$E2E_SEND" at "$body_x" "$body_y")" = "$genie" ]; }
if ! wait_for "$hang" reaches_genie; then
  below=$("$E2E_SEND" at "$body_x" "$body_y")
  fail "a press on the character at $body_x,$body_y reaches window $below ($(xdotool getwindowname "$below" 2>/dev/null)), not the character $genie"
fi
pressed=$("$E2E_SEND" drag "$body_x" "$body_y" $((body_x + 150)) $((body_y + 100)))
[ "$pressed" = "$genie" ] || fail "the drag pressed window $pressed, not the character $genie"
dropped=$((goal_x + 150)),$((goal_y + 100))
wait_for "$hang" is_at "$genie" "$dropped" ||
  fail "after the drag the character is at $(place_of "$genie"), not $dropped"
! grep -q pressed "$covered" || fail "the window below the character was pressed: $(cat "$covered")"
kill "$cover"
cover=
echo "ok: over a window raised after it, the character took the press and the drag moved it to $dropped"

close_form
