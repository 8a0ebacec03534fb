#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program copied alone to an empty folder, with no data folders of the user's: it finds no
# Genie.acs, says so in one box before the main window, then shows the window alone; closing
# it exits 0. No path of the build tree is compiled into the program: it finds no voices module
# either, says so once on stderr, and runs without speech.
# Usage: alone_e2e.sh PROGRAM [SCREENSHOT_DIR]   (on a display with a window manager)
set -euo pipefail
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
cp "$1" "$alone/familiar"

export QT_QPA_PLATFORM=xcb
HOME='' XDG_DATA_HOME='' XDG_DATA_DIRS='' start_program "$alone/familiar" 2>"$alone/stderr"
box() { xdotool search --all --onlyvisible --pid "$pid" --name '^familiar$' 2>/dev/null | first_line; }
wait_for "$hang" box || fail "no failure box came up"
import -window root "$shots/box.png"
[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" = 1 ] ||
  fail "the box is not alone on the screen"
echo "ok: one failure box before the window"

xdotool windowactivate --sync "$(box | first_line)" key Return
find_form
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
alone() { [ "$(windows)" = 1 ]; }
wait_for "$hang" alone || fail "$(windows) windows after the box, not the main window alone"
import -window root "$shots/window.png"
echo "ok: then the main window alone"

wmctrl -c Form1
wait_for "$hang" bash -c "! kill -0 $pid" || fail "the program did not end after the close request"
code=0
wait "$pid" || code=$?
pid=
[ "$code" = 0 ] || fail "exit code $code after a normal close"
echo "ok: closing the window exits 0"

said=$(grep -c -e 'voices module is not loaded' -e 'модуль голосов не загружен' "$alone/stderr" || true)
[ "$said" = 1 ] || fail "the missing voices module was said $said times, not once: $(cat "$alone/stderr")"
grep -q 'libfamiliar-voices.so' "$alone/stderr" || fail "stderr does not name the module's file"
echo "ok: the missing voices module said once on stderr"
