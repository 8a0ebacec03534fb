#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's icon as a status-notifier item, on a session bus of the test's own where a host
# is registered (status_notifier_host, as a desktop panel has it): the program registers its item
# with the host, and the item's menu, exported over D-Bus (com.canonical.dbusmenu), hides and shows
# the character, shows Mute checked once chosen, and quits the program as closing Form1 does.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: tray_notifier_e2e.sh PROGRAM STATUS_NOTIFIER_HOST [SCREENSHOT_DIR]
set -euo pipefail
program=$1
host_program=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

scratch=$(mktemp -d)
host=
bus_pid=
cleanup() {
  for p in ${pid:-} $host $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$XDG_CACHE_HOME" "$scratch"
}
trap cleanup EXIT

registered() { # the service of the first item the host heard of
  sed -n 2p "$scratch/host" | grep .
}
layout() { # the item's menu as the host reads it when it opens
  gdbus call --session --dest "$item" --object-path /MenuBar \
    --method com.canonical.dbusmenu.AboutToShow 0 >/dev/null
  gdbus call --session --dest "$item" --object-path /MenuBar \
    --method com.canonical.dbusmenu.GetLayout 0 1 '@as []'
}
entry() { # label: the exported entry of that label, "(id, {properties}"
  layout | grep -o "<([0-9]*, {[^}]*'label': <'$1'>[^}]*}" | sed 's/^<//' | first_line
}
choose_entry() { # label: clicks it as the host does
  local id
  id=$(entry "$1" | sed 's/^(\([0-9]*\),.*/\1/')
  [ -n "$id" ] || fail "the item's menu has no $1: $(layout)"
  gdbus call --session --dest "$item" --object-path /MenuBar \
    --method com.canonical.dbusmenu.Event "$id" clicked '<0>' 0 >/dev/null
}
viewable() { # window
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
unmapped() { ! viewable "$1"; }
checked() { # label
  entry "$1" | grep -q "'toggle-state': <1>"
}

export QT_QPA_PLATFORM=xcb
start_session_bus
"$host_program" >"$scratch/host" &
host=$!
wait_for "$hang" grep -q -x ready "$scratch/host" || fail "the status-notifier host did not start"

# Started here, not by start_program, whose trap would replace this script's cleanup.
"$program" &
pid=$!
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
wait_for "$hang" registered || fail "the program registered no item with the status-notifier host"
item=$(registered)
echo "ok: the program registered its item with the status-notifier host ($item)"

[ "$(layout | grep -o "'label': <'[^']*'>" | sed "s/'label': <'\(.*\)'>/\1/" | paste -sd,)" = \
  Hide,Stop,Mute,Quit ] || fail "the item's menu is not Hide, Stop, Mute, Quit: $(layout)"
choose_entry Hide
wait_for "$hang" unmapped "$genie" || fail "the character is still on screen after Hide on the item's menu"
echo "ok: Hide on the item's menu hid the character"
choose_entry Show
wait_for "$hang" viewable "$genie" || fail "the character did not come back after Show on the item's menu"
echo "ok: Show, in Hide's place once hidden, showed the character again"

! checked Mute || fail "Mute is checked before it was chosen"
choose_entry Mute
wait_for "$hang" checked Mute || fail "Mute is not checked on the item's menu once chosen: $(entry Mute)"
echo "ok: Mute on the item's menu is shown checked once chosen"

import -window root "$shots/notifier.png"
choose_entry Quit
code=0
wait_for "$hang" bash -c "! kill -0 $pid" || fail "the program did not end after Quit on the item's menu"
wait "$pid" || code=$?
pid=
[ "$code" = 0 ] || fail "exit code $code after Quit on the item's menu"
echo "ok: Quit on the item's menu ended the program with 0"
