#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech modes kept between starts: the first start opens the voices module and keeps its
# modes in the cache folder; the next fills the speech-mode list from there without opening the
# module, and opens it when the character is first asked to speak, which it then does.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: voicecache_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
# speech-dispatcher's voices come and go with its server, which the module's whole listing
# starts: the kept list is tried with none to reach.
export SPEECHD_ADDRESS=unix_socket:/nonexistent/familiar-tests/speechd.sock
kept=$XDG_CACHE_HOME/familiar/voice-modes
module_open() { grep -q 'libfamiliar-voices\.so' "/proc/$pid/maps"; }

start_program "$program"
find_form
wait_for "$hang" test -s "$kept" || fail "the first start kept no speech modes in $kept"
module_open || fail "the first start did not open the voices module"
close_form
echo "ok: the first start opened the module and kept its modes"

before=$(stat -c %Y.%i "$kept")
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
sleep 2
! module_open || fail "the start with the modes kept opened the voices module"
import -window root "$shots/cached.png"
echo "ok: the start with the modes kept left the module unopened"

set_box 300 120 "Hello there."
click_client 328 260
wait_for "$hang" balloon "$genie" || fail "no balloon when asked to speak"
wait_for "$hang" module_open || fail "speaking did not open the voices module"
import -window root "$shots/speaking.png"
sleep 1
[ "$(stat -c %Y.%i "$kept")" = "$before" ] || fail "the unchanged modes were written again"
close_form
echo "ok: asked to speak, the character opened the module and spoke"
