#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program links none of the speech and sound libraries, which the voices module brings when
# it is opened; and the module holds none of the COM runtime's state (the class registry, error
# info, the count of live objects), so nothing can be set in its copy and looked for in the
# program's.
# Usage: module_boundary.sh PROGRAM MODULE
set -euo pipefail
program=$1
module=$2
needed=$(readelf -d "$program" | awk '/NEEDED/ { print $NF }')
for lib in espeak-ng flite Qt6Multimedia Qt6Network pulse sndfile; do
  if grep -q "lib$lib" <<<"$needed"; then
    echo "FAIL: $program links lib$lib" >&2
    exit 1
  fi
done
echo "ok: the program links no speech or sound library"

exported=$(nm -D --defined-only "$module" | awk '{ print $NF }')
[ "$exported" = familiar_voice_module ] || {
  echo "FAIL: the module exports more than its entry: $exported" >&2
  exit 1
}
state=$(nm -C "$module" | grep -E 'com::LiveObjects|com::detail::Count|ErrorInfo|ClassRegistration|CoCreateInstance|CoInitialize' || true)
[ -z "$state" ] || {
  echo "FAIL: the module holds COM runtime state:" >&2
  echo "$state" >&2
  exit 1
}
echo "ok: the module exports its entry alone and holds no COM runtime state"
