#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a private sound server whose only output is a null sink, so that sound
# output is exercised on a machine without a sound card. Nothing else sees the server.
# Usage: with_null_sound.sh COMMAND [ARGUMENTS...]
set -euo pipefail
dir=$(mktemp -d)
HOME=$dir PULSE_RUNTIME_PATH=$dir PULSE_STATE_PATH=$dir \
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
  --load="module-null-sink sink_name=null" \
  --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -S "$dir/native" ] && break
  sleep 0.05
done
[ -S "$dir/native" ] || { cat "$dir/log" >&2; echo "FAIL: the sound server did not start" >&2; exit 1; }
PULSE_SERVER=unix:$dir/native "$@"
