#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A FIFO where the speech modes are kept: the program starts and shows its window without
# waiting for a writer, and keeps the modes it lists in a regular file in the FIFO's place.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: voicecache_fifo_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
kept=$XDG_CACHE_HOME/familiar/voice-modes
mkdir -p "$(dirname "$kept")"
mkfifo "$kept"

start_program "$program"
find_form
echo "ok: with a FIFO where the modes are kept the program starts and shows its window"

# A bound on a hang, not a measure: the modes are listed on a thread of their own.
wait_for 60 test -f "$kept" || fail "the modes were not kept in place of the FIFO"
[ ! -p "$kept" ] || fail "the FIFO is still where the modes are kept"
close_form
echo "ok: the modes it listed are kept in a regular file in the FIFO's place"
