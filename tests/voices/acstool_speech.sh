#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# acstool's speech commands as a user runs them: "voices" lists the espeak-ng and flite modes
# the same way every time, and "say" writes a WAV that sox reads, of plausible length and
# loudness, for a Russian and an English text, with the voice named by its GUID, its language
# or its name.
# Usage: acstool_speech.sh ACSTOOL
set -euo pipefail
acstool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$acstool" voices >"$work/first"
"$acstool" voices >"$work/second"
cmp -s "$work/first" "$work/second" || fail "two listings differ"
if grep -Evq '^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\} [A-Za-z0-9-]+ .' "$work/first"; then
  fail "a line is not a braced GUID, a language and a name"
fi
russian=$(grep ' Russian (espeak-ng)$' "$work/first" | cut -d' ' -f1)
slt=$(grep ' slt (flite)$' "$work/first" | cut -d' ' -f1)
[ -n "$russian" ] || fail "no Russian espeak-ng mode"
[ -n "$slt" ] || fail "no flite slt mode"

# FILE MIN_SECONDS MAX_SECONDS: sox reads it, and it lasts and sounds as speech does.
check_wave() {
  local seconds rms
  seconds=$(sox --i -D "$1") || fail "sox cannot read $1"
  rms=$(sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
  awk -v s="$seconds" -v lo="$2" -v hi="$3" 'BEGIN { exit !(s >= lo && s <= hi) }' ||
    fail "$1 lasts $seconds s"
  awk -v r="$rms" 'BEGIN { exit !(r > 0.02) }' || fail "$1 is too quiet: RMS $rms"
}

"$acstool" say --mode "$russian" --out "$work/ru.wav" "Привет! Как твои дела сегодня?" >/dev/null
check_wave "$work/ru.wav" 0.5 5
"$acstool" say --out "$work/en.wav" --mode "$slt" "Hello there, my good friend." >/dev/null
check_wave "$work/en.wav" 0.5 5
"$acstool" say --voice ru --out "$work/ru-by-language.wav" "Привет! Как твои дела сегодня?" >/dev/null
cmp -s "$work/ru.wav" "$work/ru-by-language.wav" || fail "\"ru\" is not the Russian voice"
"$acstool" say --voice "English, US — slt (flite)" --out "$work/en-by-name.wav" \
  "Hello there, my good friend." >/dev/null
cmp -s "$work/en.wav" "$work/en-by-name.wav" || fail "the voice named as listed is not slt"

if "$acstool" say --mode "{00000000-0000-0000-0000-000000000000}" --out "$work/x.wav" \
  "text" 2>/dev/null; then
  fail "a mode that is not installed was accepted"
fi
[ ! -e "$work/x.wav" ] || fail "a file was written for a mode that is not installed"
echo "acstool speech: ok"
