#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character at rest is never pixel-still for long: its own window's picture, taken every
# 100 ms for a minute while nothing is asked of it, never stays the same for more than 1.5 s.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: alive_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"
samples=${ALIVE_SAMPLES:-600}

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
# The show animation plays out first.
sleep 3

rm -f "$shots"/rest-*.png
: >"$shots/rest.txt"
for i in $(seq -w 1 "$samples"); do
  at=$(date +%s%N)
  import -window "$genie" "$shots/rest-$i.png"
  # The pixels, not the file, which carries the time it was written.
  echo "$((at / 1000000)) $(convert "$shots/rest-$i.png" -depth 8 rgba:- | md5sum | cut -d' ' -f1)" \
    >>"$shots/rest.txt"
  sleep 0.1
done
# The longest time from the first of a run of like pictures to the last of them.
read -r longest from < <(awk '
  $2 != last { last = $2; start = $1 }
  $1 - start > longest { longest = $1 - start; from = NR }
  END { print longest + 0, from + 0 }' "$shots/rest.txt")
pictures=$(cut -d' ' -f2 "$shots/rest.txt" | sort -u | wc -l)
[ "$longest" -le 1500 ] ||
  fail "at rest the character stood pixel-still for $longest ms (up to sample $from of $samples, in $shots)"
echo "ok: at rest, $pictures different pictures in $samples samples, none standing longer than $longest ms"
