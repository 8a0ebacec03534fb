#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command where speech-dispatcher starts a server of its own on first use, in a runtime
# folder of the command's own, so that it is neither the user's server nor seen by the user's
# programs; the server is stopped afterwards. Sound goes to a private null output.
# Usage: with_speech_dispatcher.sh COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
mkdir -m 700 "$dir/run"
stop_server() {
  local pid
  pid=$(cat "$dir"/run/speech-dispatcher/pid/*.pid 2>/dev/null || true)
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop_server EXIT
# libspeechd splits a voice list of thousands of lines with strstr, line by line; the address
# sanitizer's check of each call reads the whole rest of the list, which makes listing the
# espeak-ng module's voices take longer than it is waited for.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0
# The server at the default place in the runtime folder, not the one the test runner names.
unset SPEECHD_ADDRESS
HOME=$dir XDG_RUNTIME_DIR=$dir/run XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache \
  "$here/with_null_sound.sh" "$@"
