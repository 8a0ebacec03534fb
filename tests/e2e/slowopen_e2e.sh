#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening a character from slow storage: every read of the file chosen in the dialog first waits
# 10 ms (SlowReads, preloaded), so that its open takes seconds. All the while Form1 answers the
# window manager's pings, each long before the read is done; the open then ends as from a fast
# disk, with the character on screen. A close asked for while another such open reads its file
# ends the program with exit code 0 once the open is done.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: slowopen_e2e.sh PROGRAM SLOW_READS WINDOW_EVENTS ROBOT_ACS [SCREENSHOT_DIR]
set -euo pipefail
program=$1
slow_reads=$2
window_events=$3
robot=$4
shots=${5:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
slow="$XDG_CACHE_HOME/Slow.acs"
cp "$robot" "$slow"
# Only the copy is slow; under the sanitizers the preloaded library comes before their runtime.
start_program env LD_PRELOAD="$slow_reads" FAMILIAR_SLOW_READ_MS=10 \
  FAMILIAR_SLOW_READ_SUFFIX=/Slow.acs \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
echo "ok: the program started with Genie"

choose_slow_file() {
  type_in_open_dialog "$slow"
  xdotool key Return
  wait_for "$hang" bash -c "! xprop -id $(open_dialog) >/dev/null 2>&1" ||
    fail "the open dialog stayed after $slow was chosen"
}

# Pinged until the character's window comes, a bound on a hang in pings. Each answer is waited
# for up to 5 s: far past what a loaded machine takes to answer, far short of the read's 15 s
# that a window waiting on the read would keep it waiting.
choose_slow_file
pings=0
while ! character_window Robot >/dev/null; do
  answer=$("$window_events" ping "$form" 5000) ||
    fail "Form1 did not answer a ping within 5 s while the file was read ($pings answered before)"
  pings=$((pings + 1))
  [ "$pings" -lt 1000 ] || fail "the open did not end: no window titled Robot"
  sleep 0.2
done
# Each read waits 10 ms, about 1,400 of them: the open lasts seconds, pings on pings.
[ "$pings" -ge 3 ] || fail "the open ended after $pings pings, too soon to show the window answering"
import -window root "$shots/opened.png"
echo "ok: Form1 answered $pings pings while the file was read (the last $answer); the robot is shown"

# The open unloads the robot first, then reads the file again; the close waits for it.
robot_gone() { ! character_window Robot; }
choose_slow_file
wait_for "$hang" robot_gone || fail "the robot stayed on screen after the second open began"
close_form
