#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The character's icon in a system tray of X (trayer, a tray of XEmbed): the program starts with
# no tray and shows no icon; once a tray comes up the icon is embedded in it; a right-click on
# the icon opens its menu, whose first entry hides the character, then shows it again; its Mute
# silences the character's speech on the sound server, whose request goes on and ends complete
# (told on a session bus of the test's own); its last entry, Quit, ends the program as closing
# Form1 does.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop), and a
# sound server whose output is a null sink named null (tests/voices/with_null_sound.sh).
# Usage: tray_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

scratch=$(mktemp -d)
heard=$scratch/heard.raw
tray=
recorder=
monitor=
bus_pid=
cleanup() {
  for p in ${pid:-} $tray $recorder $monitor $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$XDG_CACHE_HOME" "$scratch"
}
trap cleanup EXIT

tray_icon() { # the program's window that the tray holds, somewhere under the tray's windows (in hex)
  local window
  for window in $(xdotool search --pid "$tray" 2>/dev/null); do
    xwininfo -tree -id "$window" 2>/dev/null
  done | awk '{print $1}' | grep -x -F -f <(xdotool search --pid "$pid" 2>/dev/null |
    while read -r w; do printf '0x%x\n' "$w"; done) | first_line
}

viewable() { # window
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
unmapped() { ! viewable "$1"; }

# What the sound server plays, as the null sink's monitor records it: 8 kHz, 16-bit mono.
rate=8000
recorded() { stat -c %s "$heard"; }
loudest() { # from-byte [bytes]: the loudest sample recorded from there, as a fraction of full scale
  tail -c +$(($1 + 1)) "$heard" | head -c "${2:-$(($(recorded) - $1))}" |
    sox -t raw -r "$rate" -e signed -b 16 -c 1 - -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
heard_from() { # from-byte: something louder than 5 % of full scale was recorded after it
  awk -v a="$(loudest "$1")" 'BEGIN {exit !(a > 0.05)}'
}
recorded_past() { # byte
  [ "$(recorded)" -gt "$1" ]
}
name=org.familiar.Character
told() { # pattern: a line gdbus monitor printed of the program's signals
  grep -q -- "$1" "$scratch/signals"
}

open_tray_menu() { # right-clicks the icon; sets mx my mw mh of the menu it opens
  local x y w h
  read -r x y w h < <(geometry "$icon")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  wait_for "$hang" popup_menu || fail "a right-click on the tray icon at $x,$y opened no menu"
  read -r mx my mw mh < <(geometry "$(popup_menu)")
}

export QT_QPA_PLATFORM=xcb
start_session_bus
# Started here, not by start_program, whose trap would replace this script's cleanup.
"$program" &
pid=$!
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)
shown=$(xdotool search --onlyvisible --pid "$pid" | sort)
[ "$shown" = "$(printf '%s\n' "$form" "$genie" | sort)" ] ||
  fail "with no tray the program shows more than Form1 and the character: $shown"
echo "ok: with no tray the program shows Form1 and the character, and no icon"

trayer --edge top --align right --widthtype request --height 32 >/dev/null 2>&1 &
tray=$!
wait_for "$hang" tray_icon || fail "the tray that came up holds no icon of the program"
icon=$(($(tray_icon)))
import -window root "$shots/tray.png"
echo "ok: the tray that came up after the program holds its icon ($(geometry "$icon"))"

open_tray_menu
import -window root "$shots/tray-menu.png"
choose first
wait_for "$hang" unmapped "$genie" || fail "the character is still on screen after Hide on the tray's menu"
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character was hidden"
echo "ok: Hide, first on the tray icon's menu (${mw}x$mh), hid the character"

open_tray_menu
choose first
wait_for "$hang" viewable "$genie" || fail "the character did not come back after Show on the tray's menu"
character_window Genie >/dev/null || fail "the character's window is not titled Genie once shown"
echo "ok: Show, first on the tray icon's menu once hidden, showed the character again"

parecord --device=null.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=20 \
  "$heard" 2>/dev/null &
recorder=$!
wait_for "$hang" gdbus introspect --session --dest "$name" --object-path /org/familiar/Character ||
  fail "familiar did not come onto the bus"
gdbus monitor --session --dest "$name" >"$scratch/signals" 2>&1 &
monitor=$!
wait_for "$hang" told 'is owned by' || fail "gdbus monitor did not start"
text="Once upon a time there was a small program that lived on the desktop and helped its user \
with letters, with sums and with the weather. It read aloud whatever it was given, a word at a \
time, and each word stayed in its balloon long enough to be read."
start=$(recorded)
request=$(gdbus call --session --dest "$name" --object-path /org/familiar/Character \
  --method "$name.Speak" "$text" | sed 's/.*uint32 \([0-9]*\).*/\1/')
wait_for "$hang" heard_from "$start" || fail "the character's speech was not heard on the sound server"
echo "ok: the character's speech is heard on the sound server (loudest $(loudest "$start") of full scale)"

open_tray_menu
# Mute is the entry above the line over Quit, the last.
xdotool key Up Up Return
wait_for "$hang" menu_gone || fail "the menu stayed after Mute was chosen"
muted=$(recorded)
# Two seconds recorded after the mute, the first half second left for what was on its way.
wait_for "$hang" recorded_past $((muted + 2 * rate * 2)) || fail "the sound server records no more"
quiet=$(loudest $((muted + rate)) $((3 * rate)))
awk -v a="$quiet" 'BEGIN {exit !(a < 0.01)}' ||
  fail "the character is still heard after Mute on the tray's menu (loudest $quiet of full scale)"
! told "RequestEnded (uint32 $request," || fail "the speech ended when muted: muting is no stop"
echo "ok: Mute on the tray icon's menu silenced the speech (loudest $quiet of full scale after it), which goes on unheard"
wait_for "$hang" told "RequestEnded (uint32 $request, 'complete')" ||
  fail "the muted speech did not end complete: $(grep RequestEnded "$scratch/signals")"
echo "ok: the muted speech was read to its end, and its request ended complete"

open_tray_menu
choose last
code=0
wait_for "$hang" bash -c "! kill -0 $pid" || fail "the program did not end after Quit on the tray's menu"
wait "$pid" || code=$?
pid=
[ "$code" = 0 ] || fail "exit code $code after Quit on the tray's menu"
echo "ok: Quit, last on the tray icon's menu, ended the program with 0"
