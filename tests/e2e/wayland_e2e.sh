#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a Wayland session with XWayland and Qt's Wayland platform installed: it runs
# on X11 through XWayland, both its windows map, a move moves the character, and closing exits
# 0. With no X server at all it says so before anything else and exits 1.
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

close_form
