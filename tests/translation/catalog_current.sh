#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalog holds every message of the code and nothing else: lupdate, run over the code into
# a copy of it, finds nothing to add or drop, and no message waits for its translation.
# Usage: catalog_current.sh LUPDATE CATALOG.ts SOURCES_LIST LUPDATE_OPTIONS...
set -euo pipefail
lupdate=$1
catalog=$2
sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$catalog" "$work/catalog.ts"
"$lupdate" "$@" "@$sources" -ts "$work/catalog.ts" >"$work/lupdate.log" 2>&1 ||
  { cat "$work/lupdate.log" >&2; exit 1; }
if ! diff -u "$catalog" "$work/catalog.ts" >&2; then
  echo "FAIL: $catalog is not up to date: build the target update_translations" >&2
  exit 1
fi
if grep -n 'type="unfinished"' "$catalog" >&2; then
  echo "FAIL: messages above have no translation yet" >&2
  exit 1
fi
echo "the catalog is up to date and whole"
