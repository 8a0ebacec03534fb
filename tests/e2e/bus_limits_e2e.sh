#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's limits on a session bus of the test's own: every text and name past its limit
# is refused with an error that does not show it back; a message too large for familiar to read
# (the bus itself takes up to 1 GB) is refused, familiar comes back on its name at once and the
# next familiar-say is spoken; and familiar-say reads no more of its standard input than a text
# may hold, and refuses one holding a NUL byte.
# Usage: bus_limits_e2e.sh PROGRAM FAMILIAR_SAY BUS_LARGE_CALL [SCREENSHOT_DIR]
set -euo pipefail
program=$1
say=$2
large=$3
shots=${4:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

scratch=$(mktemp -d)
bus_pid=
cleanup() {
  for p in ${pid:-} $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
start_session_bus

on_bus() { # familiar owns its name
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetNameOwner org.familiar.Character
}
spoken() { # familiar-say --wait TEXT returns 0: the speech ran to its end
  # A bound on a hang, not a measure.
  timeout 60 "$say" --wait "$1"
}

"$program" 2>"$scratch/program.err" &
pid=$!
find_form
wait_for 60 on_bus || fail "familiar did not come onto the bus"
spoken "Ready." || fail "familiar-say --wait did not return 0 before any large call"

# Each row: the call, the length of its text, the error it gets. At a limit a text or name is
# taken (an animation or a voice that is not there is refused in the character's words), past
# it refused as too long; no error's message is longer than a short sentence and a name.
rows=(
  "speak 4097 org.familiar.Character.Error.TooLong"
  "play 64 org.familiar.Character.Error.Refused"
  "play 65 org.familiar.Character.Error.TooLong"
  "play 1000000 org.familiar.Character.Error.TooLong"
  "voice 38 org.familiar.Character.Error.Refused"
  "voice 39 org.familiar.Character.Error.TooLong"
  "voice 1000000 org.familiar.Character.Error.TooLong"
  "property 256 org.familiar.Character.Error.TooLong"
  "property 1000000 org.familiar.Character.Error.TooLong"
  "interface 256 org.familiar.Character.Error.TooLong"
  "unknown 1000000 org.freedesktop.DBus.Error.UnknownMethod"
)
for row in "${rows[@]}"; do
  read -r kind length expected <<<"$row"
  read -r error size < <("$large" "$kind" "$length")
  [ "$error" = "$expected" ] || fail "$kind of $length characters: $error, not $expected"
  [ "$size" -le 300 ] || fail "$kind of $length characters: $error with a message of $size characters"
done
echo "ok: texts and names past their limits are refused, no error longer than 300 characters (${#rows[@]} cases)"

# Past what familiar reads, from just past it to well past the size that once left it deaf.
for mib in 2 63 100; do
  read -r error _ < <("$large" speak $((mib << 20)))
  [ "$error" != reply ] || fail "a call of $mib MiB was answered as if it had been taken"
  wait_for 60 on_bus || fail "after a call of $mib MiB familiar did not come back on the bus"
  spoken "Still here." || fail "after a call of $mib MiB the next familiar-say was not spoken"
  echo "ok: a call of $mib MiB is refused ($error) and the next familiar-say is spoken"
done

# familiar-say's standard input: a NUL refused, 100 MB read only as far as a text reaches.
code=0
printf 'hello\0world' | "$say" 2>"$scratch/nul.err" || code=$?
[ "$code" = 1 ] || fail "familiar-say exits $code, not 1, on a text holding a NUL byte"
grep -q 'NUL' "$scratch/nul.err" || fail "familiar-say does not say why: $(cat "$scratch/nul.err")"
code=0
head -c 100000000 /dev/zero | tr '\0' a |
  /usr/bin/time -f %M -o "$scratch/peak" "$say" 2>"$scratch/long.err" || code=$?
[ "$code" = 1 ] || fail "familiar-say exits $code, not 1, on 100 MB of text"
grep -q '4096' "$scratch/long.err" || fail "familiar-say does not say the limit: $(cat "$scratch/long.err")"
peak=$(tail -n 1 "$scratch/peak")
[ "$peak" -lt 100000 ] || fail "familiar-say grew to $peak KiB reading 100 MB"
head -c 4096 /dev/zero | tr '\0' a | "$say" || fail "familiar-say refused a text at the limit"
gdbus call --session --dest org.familiar.Character --object-path /org/familiar/Character \
  --method org.familiar.Character.StopAll >/dev/null
echo "ok: familiar-say refuses a NUL, and reads 100 MB no further than a text reaches (peak $peak KiB)"

close_form
