#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# acstool with speech-dispatcher's voices, on a server of the test's own: "voices" lists them
# after every other engine's, and "say" says plainly that one cannot be written to a file, and
# writes none.
# Usage: acstool_dispatcher.sh ACSTOOL   (under with_speech_dispatcher.sh)
set -euo pipefail
acstool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$acstool" voices >"$work/voices"
grep -q '(speech-dispatcher)$' "$work/voices" || fail "no speech-dispatcher voice is listed"
if sed -n '/(speech-dispatcher)$/,$p' "$work/voices" | grep -vq '(speech-dispatcher)$'; then
  fail "another engine's voice comes after speech-dispatcher's"
fi
voice=$(grep -m 1 '(speech-dispatcher)$' "$work/voices" | cut -d' ' -f1)
if "$acstool" say --voice "$voice" --out "$work/x.wav" "Hello there." 2>"$work/said"; then
  fail "a speech-dispatcher voice was written to a file"
fi
grep -q 'speech-dispatcher.*cannot be written to a file' "$work/said" ||
  fail "the refusal does not say why: $(cat "$work/said")"
[ ! -e "$work/x.wav" ] || fail "a file was written"
echo "acstool with speech-dispatcher: ok"
