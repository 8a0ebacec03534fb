#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads of the program, over AT-SPI on an accessibility bus of the test's
# own (at-spi2-core's bus launcher and registry, on a session bus of its own): every control of
# Form1 by its role and name, the labels beside them related to them, the character's window
# named as the character, and the balloon's words told as they are spoken.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: accessibility_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

# Debian's own Python, which has pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
reader="$(dirname "$0")/accessible_tree.py"
[ -x "$launcher" ] || fail "no $launcher: scripts/setup installs at-spi2-core"
"$python" -c 'import pyatspi' 2>/dev/null || fail "$python has no pyatspi: scripts/setup installs python3-pyatspi"

scratch=$(mktemp -d)
bus_pid=
launcher_pid=
registry_pid=
cleanup() {
  for p in ${pid:-} $registry_pid; do kill "$p" 2>/dev/null || true; done
  # The registry goes first, while the bus that started it is there to see it end.
  [ -z "$registry_pid" ] || wait_for 5 bash -c "! kill -0 $registry_pid" || true
  for p in $launcher_pid $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch" "$XDG_CACHE_HOME"
}
trap cleanup EXIT

# The accessibility bus's socket goes in a runtime folder of the test's own, and no bus of the
# user's is reached.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS
start_session_bus
"$launcher" --launch-immediately --a11y=1 2>"$scratch/launcher.log" &
launcher_pid=$!
launched() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus | grep -q true
}
up_or_ended() { launched || ! kill -0 "$launcher_pid" 2>/dev/null; }
wait_for "$hang" up_or_ended || true
launched || fail "the accessibility bus did not come up: $launcher took no org.a11y.Bus within \
$hang s or ended first, saying: $(cat "$scratch/launcher.log")"
echo "ok: an accessibility bus of the test's own is up"

tree() { # command args...: the tree read by accessible_tree.py, which ends within $hang s
  timeout $((hang + 10)) "$python" "$reader" "$hang" "$@" 2>>"$scratch/tree.log" ||
    fail "reading the tree ($*) failed: $(tail -n 5 "$scratch/tree.log")"
}

# The made-up names in English, as the catalog has them under this locale.
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
"$program" &
pid=$!
find_form
wait_for "$hang" character_window Genie || fail "no character window"
tree app familiar
a11y_bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress | sed "s/^('\(.*\)',)$/\1/")
registry_pid=$(gdbus call --address "$a11y_bus" --dest org.freedesktop.DBus \
  --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetConnectionUnixProcessID \
  org.a11y.atspi.Registry | sed 's/.*uint32 \([0-9]*\).*/\1/')
tree form

# An espeak-ng voice, picked with the arrow keys as a user would; then a text to speak.
downs=$(tree entry "(espeak-ng)")
click_client 300 22
for _ in $(seq "$downs"); do press_keys Down; done
tree voice "(espeak-ng)"
text="Hello there, my good friend"
set_box 300 120 "$text"
tree balloon "$text"
import -window root "$shots/spoken.png"

close_form
