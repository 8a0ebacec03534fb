#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private sound server with a null output, as with_null_sound.sh gives, that the command run
# with it can stop and start again: the command finds PULSE_SERVER set, and SOUND_SERVER set to
# this script, whose "stop" ends the server and whose "start" brings up another on the same
# socket. Nothing else sees the server.
# Usage: restartable_sound.sh run COMMAND [ARGUMENTS...]
#        $SOUND_SERVER stop|start
set -euo pipefail

gone() { # pid: ended, or ended and not yet reaped
  [ ! -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null
}

start() { # folder
  # Started from a subshell, so that whoever started it need not reap it.
  (
    HOME=$1 PULSE_RUNTIME_PATH=$1 PULSE_STATE_PATH=$1 \
      pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
      --load="module-null-sink sink_name=null" \
      --load="module-native-protocol-unix socket=$1/native auth-anonymous=1" \
      >>"$1/log" 2>&1 </dev/null &
    echo $! >"$1/server.pid"
  )
  # A bound on a hang, not a measure.
  for _ in $(seq 600); do
    [ -S "$1/native" ] && return 0
    sleep 0.05
  done
  cat "$1/log" >&2
  echo "FAIL: the sound server did not start" >&2
  return 1
}

stop() { # folder
  local server
  server=$(cat "$1/server.pid")
  kill "$server" 2>/dev/null || true
  for _ in $(seq 600); do
    if gone "$server"; then
      rm -f "$1/native"
      return 0
    fi
    sleep 0.05
  done
  echo "FAIL: the sound server did not stop" >&2
  return 1
}

case "${1:-}" in
  run)
    shift
    dir=$(mktemp -d)
    trap 'stop "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
    start "$dir"
    PULSE_SERVER=unix:$dir/native SOUND_SERVER_DIR=$dir SOUND_SERVER=$(readlink -f "$0") "$@"
    ;;
  start | stop)
    "$1" "${SOUND_SERVER_DIR:?run by restartable_sound.sh run}"
    ;;
  *)
    echo "usage: restartable_sound.sh run COMMAND [ARGUMENTS...] | stop | start" >&2
    exit 2
    ;;
esac
