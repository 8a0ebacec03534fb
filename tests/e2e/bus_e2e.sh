#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server, reached over a session bus of the test's own: the
# interface it shows, speech and animations through familiar-say, moves and stops through
# gdbus, how soon after a request's end RequestEnded comes, wrong calls answered with errors
# and never with a box, a flood of requests refused past the limit with memory bounded, another
# character opened in the window, and familiar closed while a script waits.
# Usage: bus_e2e.sh PROGRAM FAMILIAR_SAY BUS_FLOOD BUS_TIMING INTERFACE_XML ROBOT_ACS
#        [SCREENSHOT_DIR]
set -euo pipefail
program=$1
say=$2
flood=$3
timing=$4
interface_xml=$5
robot=$6
shots=${7:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

scratch=$(mktemp -d)
bus_pid=
monitor=
cleanup() {
  for p in ${pid:-} $monitor $bus_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
name=org.familiar.Character
object=/org/familiar/Character
call() { # method args...: through gdbus, as a script would
  gdbus call --session --dest "$name" --object-path "$object" --method "$name.$1" "${@:2}"
}
request_id() { # the ID in a method's answer as gdbus prints it: (uint32 7,)
  sed 's/.*uint32 \([0-9]*\).*/\1/'
}
property() { # name
  gdbus call --session --dest "$name" --object-path "$object" \
    --method org.freedesktop.DBus.Properties.Get "$name" "$1"
}

# With no session bus the program starts as it always did, and says nothing of a bus.
# Without a session bus. Under the sanitizers, libdbus's autolaunch (a fork of the threaded
# program that is to run dbus-launch) can hang in the child before it runs anything, holding the
# program's connect for ever; there the bus named is one that is not there.
if [ "${FAMILIAR_SANITIZED:-0}" = 1 ]; then
  no_bus=(env "DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus")
else
  no_bus=(env -u DBUS_SESSION_BUS_ADDRESS)
fi
"${no_bus[@]}" "$program" 2>"$scratch/alone.err" &
pid=$!
find_form
close_form
if grep -i 'bus' "$scratch/alone.err" >&2; then fail "without a session bus the program spoke of it"; fi
echo "ok: without a session bus the program runs and says nothing of it"

start_session_bus

code=0
"$say" "Hello" 2>"$scratch/say.err" || code=$?
[ "$code" = 3 ] || fail "familiar-say exits $code, not 3, when familiar is not running"
echo "ok: familiar-say exits 3 when familiar is not running: $(cat "$scratch/say.err")"

# Wrong usage is told before familiar is looked for; --help goes to standard output.
usage_rows=(
  "--bogus text"
  "--voice"
  "one two"
  "--wait"
)
for row in "${usage_rows[@]}"; do
  read -r -a given <<<"$row"
  code=0
  "$say" "${given[@]}" </dev/null >"$scratch/usage.out" 2>"$scratch/usage.err" || code=$?
  [ "$code" = 2 ] || fail "familiar-say $row exits $code, not 2"
  grep -q 'familiar-say \[--voice' "$scratch/usage.err" || fail "familiar-say $row shows no usage"
  [ ! -s "$scratch/usage.out" ] || fail "familiar-say $row wrote to standard output"
done
"$say" --help >"$scratch/help.out" || fail "familiar-say --help does not exit 0"
grep -q -- '--wait' "$scratch/help.out" || fail "familiar-say --help does not describe --wait"
echo "ok: familiar-say exits 2 on wrong usage (${#usage_rows[@]} cases) and 0 on --help"

"$program" 2>"$scratch/program.err" &
pid=$!
find_form
wait_for "$hang" gdbus introspect --session --dest "$name" --object-path "$object" ||
  fail "familiar did not come onto the bus"
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)

# Introspection shows every method, property and signal the installed description names.
gdbus introspect --session --dest "$name" --object-path "$object" >"$scratch/introspect"
members=$(grep -o '<\(method\|property\|signal\) name="[A-Za-z]*"' "$interface_xml" | sed 's/.*name="//; s/"//')
[ "$(echo "$members" | wc -l)" -ge 14 ] || fail "the installed description names too few members"
for member in $members; do
  grep -q "\b$member\b" "$scratch/introspect" || fail "introspection does not show $member"
done
echo "ok: gdbus introspect shows the installed interface ($(echo "$members" | wc -w) members)"

gdbus monitor --session --dest "$name" >"$scratch/signals" 2>&1 &
monitor=$!
# It tells the name's owner once it listens for the owner's signals.
wait_for "$hang" grep -q 'is owned by' "$scratch/signals" || fail "gdbus monitor did not start"

dark_pixels() { # window: how many of its pixels are dark, as letters are
  import -window "$1" png:- | convert - -colorspace gray -threshold 40% -format '%[fx:int(w*h*(1-mean))]' info:
}

# familiar-say --wait returns 0 once the speech has ended, and the balloon showed it meanwhile.
"$say" --wait "Hello from a script, with a few words more" &
say_pid=$!
wait_for "$hang" balloon "$genie" || fail "no balloon while familiar-say speaks"
words=$(balloon "$genie")
has_letters() { [ "$(dark_pixels "$words")" -gt 50 ]; }
wait_for "$hang" has_letters || fail "the balloon shows no letters ($(dark_pixels "$words") dark pixels)"
import -window root "$shots/speaking.png"
letters=$(dark_pixels "$words")
code=0
wait "$say_pid" || code=$?
[ "$code" = 0 ] || fail "familiar-say --wait exits $code after speaking"
grep -q 'RequestEnded (uint32 [0-9]*, .complete.)' "$scratch/signals" || fail "no RequestEnded complete"
echo "ok: familiar-say --wait returned 0 after the speech, which the balloon showed ($letters dark pixels)"

# familiar-say --play Wave plays the animation: the character's picture changes while it runs.
before=$(import -window "$genie" rgb:- | md5sum)
"$say" --wait --play Wave || fail "familiar-say --play Wave did not exit 0"
echo "ok: familiar-say --play Wave returned 0 after the animation"
frames=0
"$say" --play Wave
for _ in $(seq 10); do
  [ "$(import -window "$genie" rgb:- | md5sum)" != "$before" ] && frames=$((frames + 1))
  sleep 0.1
done
[ "$frames" -gt 0 ] || fail "the character did not change while it waved"
echo "ok: the character changed while it waved ($frames of 10 looks)"

# --voice picks by language as acstool does, and the choice is the character's Voice.
russian=$(property Voices | grep -o "('{[0-9A-F-]*}', '[^']*', 'ru')" | head -n 1 | cut -d"'" -f2)
[ -n "$russian" ] || fail "Voices lists no voice of the language ru"
"$say" --voice ru --wait "Привет" || fail "familiar-say --voice ru did not exit 0"
[ "$(property Voice)" = "(<'$russian'>,)" ] || fail "Voice reads $(property Voice), not $russian"
code=0
"$say" --voice no-such-voice "Hello" 2>/dev/null || code=$?
[ "$code" = 1 ] || fail "familiar-say --voice no-such-voice exits $code, not 1"
echo "ok: familiar-say --voice ru made $russian the character's voice; an unknown voice exits 1"

# A move through gdbus glides the character's window there, where neither it nor its balloon
# covers Form1's controls, which the test clicks later.
call MoveTo 800 250 >/dev/null
wait_for "$hang" is_at "$genie" 800,250 || fail "the character is at $(place_of "$genie"), not 800,250"
[ "$(property Position)" = "(<(800, 250)>,)" ] || fail "Position reads $(property Position)"
echo "ok: MoveTo through gdbus moved the character to 800,250, and Position says so"

# Hide and Show through the bus, as Visible reads them. A hide request ends as the character's
# window goes, and RequestEnded comes within a frame of that (80 ms): the time between them is
# printed, a figure and not a test, three times over.
visible_is() { [ "$(property Visible)" = "(<$1>,)" ]; }
for round in 1 2 3; do
  after=$("$timing" "$genie") || fail "no RequestEnded of the hide came"
  wait_for "$hang" visible_is false || fail "Visible reads $(property Visible) after Hide"
  call Show >/dev/null
  wait_for "$hang" visible_is true || fail "Visible reads $(property Visible) after Show"
  wait_for "$hang" character_window Genie || fail "the character is not on screen after Show"
  genie=$(character_window Genie)
  echo "ok: Hide and Show through the bus hid and showed the character; RequestEnded came $after after the window went (round $round)"
done

# Stop ends one request, which is told as interrupted; an unknown one is an error.
id=$(call Speak "A long sentence that is stopped long before it could be spoken to its very end" |
  request_id)
call Stop "$id" >/dev/null
wait_for "$hang" grep -q "RequestEnded (uint32 $id, 'interrupted')" "$scratch/signals" ||
  fail "request $id was not told as interrupted after Stop"
echo "ok: Stop through gdbus ended request $id as interrupted"

# Wrong calls get an error of ours, the program goes on, and no box opens.
wrong_calls=(
  "org.familiar.Character.Error.Refused|$name.Play string:NoSuchAnimation"
  "org.freedesktop.DBus.Error.UnknownMethod|$name.Dance"
  "org.freedesktop.DBus.Error.InvalidArgs|$name.Speak int32:5"
  "org.freedesktop.DBus.Error.InvalidArgs|$name.MoveTo int32:40000 int32:0"
  "org.familiar.Character.Error.UnknownRequest|$name.Stop uint32:999999"
  "org.familiar.Character.Error.TooLong|$name.Speak string:$(printf 'a%.0s' $(seq 4097))"
  "org.freedesktop.DBus.Error.UnknownProperty|org.freedesktop.DBus.Properties.Get string:$name string:Mood"
  "org.freedesktop.DBus.Error.PropertyReadOnly|org.freedesktop.DBus.Properties.Set string:$name string:Visible variant:boolean:false"
  "org.freedesktop.DBus.Error.InvalidArgs|org.freedesktop.DBus.Properties.Set string:$name string:Voice variant:int32:1"
  "org.familiar.Character.Error.Refused|org.freedesktop.DBus.Properties.Set string:$name string:Voice variant:string:{00000000-0000-0000-0000-000000000000}"
  "org.freedesktop.DBus.Error.UnknownInterface|org.example.Other.Speak string:hi"
)
for row in "${wrong_calls[@]}"; do
  expected=${row%%|*}
  read -r -a sent <<<"${row#*|}"
  answer=$(dbus-send --session --print-reply --dest="$name" "$object" "${sent[@]}" 2>&1 || true)
  case "$answer" in
    "Error $expected: "?*) ;;
    *) fail "${sent[0]} answered \"${answer:0:200}\", not $expected with a message" ;;
  esac
  echo "ok: ${sent[0]}: ${answer:0:150}"
done
code=0
"$say" --play NoSuchAnimation 2>/dev/null || code=$?
[ "$code" = 1 ] || fail "familiar-say --play NoSuchAnimation exits $code, not 1"
boxes() { # the program's visible dialog windows, as its failure report opens them
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$window"
  done
}
has_box() { [ -n "$(boxes)" ]; }
! has_box || fail "a wrong call opened a box"
# The same look finds the box a wrong coordinate typed into the window opens.
request_move abc 10
wait_for "$hang" has_box || fail "no box found after a wrong coordinate was typed"
press_keys Return
wait_for "$hang" bash -c "! xprop -id $(boxes | first_line) >/dev/null 2>&1" || fail "the box did not close"
echo "ok: wrong calls were refused in our words, familiar-say exits 1, and no box opened"


# 10,000 requests at once: those past the limit are refused, the memory stays bounded and the
# window keeps answering.
rss() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }
before=$(rss)
"$flood" 10000 4096 >"$scratch/flood" &
flood_pid=$!
answered=0
while kill -0 "$flood_pid" 2>/dev/null; do
  timeout "$hang" gdbus call --session --dest "$name" --object-path "$object" \
    --method org.freedesktop.DBus.Properties.Get "$name" Visible >/dev/null ||
    fail "familiar did not answer within $hang seconds during the flood"
  answered=$((answered + 1))
done
wait "$flood_pid"
after=$(rss)
read -r _ accepted _ full _ other <"$scratch/flood"
[ "$other" = 0 ] || fail "the flood met other errors: $(tail -n 1 "$scratch/flood")"
if [ "$accepted" -lt 1 ] || [ "$accepted" -gt 100 ]; then fail "$accepted requests of the flood were taken"; fi
[ "$((accepted + full))" = 10000 ] || fail "the flood was answered $accepted + $full times"
growth=$(((after - before) / 1024))
# AddressSanitizer holds freed memory back from reuse, so there the figure is not the program's.
if [ "${FAMILIAR_SANITIZED:-0}" != 1 ] && [ "$growth" -ge 32 ]; then
  fail "the flood grew familiar by $growth MiB"
fi
echo "ok: a flood of 10000 was taken $accepted times and refused $full times as full; memory $((before / 1024)) -> $((after / 1024)) MiB; familiar answered $answered times meanwhile"
call StopAll >/dev/null
call Speak "Room again" >/dev/null || fail "after StopAll a Speak was refused"
echo "ok: StopAll made room again"

# Another character opened in the window: the requests of the bus on the first end interrupted,
# and the bus acts on the one shown now.
speaking=$(call Speak "A long text that the first character is still saying when the user opens another" |
  request_id)
waiting=$(call Play Wave | request_id)
open_character "$robot" Robot
for id in "$speaking" "$waiting"; do
  wait_for "$hang" grep -q "RequestEnded (uint32 $id, 'interrupted')" "$scratch/signals" ||
    fail "request $id of the first character was not told as interrupted"
  started=$(grep -n "RequestStarted (uint32 $id,)" "$scratch/signals" | cut -d: -f1)
  ended=$(grep -n "RequestEnded (uint32 $id," "$scratch/signals" | cut -d: -f1)
  if [ -z "$started" ] || [ "$started" -ge "$ended" ]; then
    fail "request $id was not told as started before it was told as ended"
  fi
done
robot_window=$(character_window Robot)
call MoveTo 420 320 >/dev/null
wait_for "$hang" is_at "$robot_window" 420,320 || fail "the second character is at $(place_of "$robot_window"), not 420,320"
echo "ok: opening another character ended the bus's requests as interrupted, each told as started first, and MoveTo moved the new one"

# familiar closed while a script waits: the script hears the speech was interrupted, exits 1.
started=$(grep -c RequestStarted "$scratch/signals")
"$say" --wait "A long text that is still being spoken when the window of familiar closes" \
  2>"$scratch/waiting.err" &
say_pid=$!
more_started() { [ "$(grep -c RequestStarted "$scratch/signals")" -gt "$started" ]; }
wait_for "$hang" more_started || fail "the speech familiar-say asked for did not start"
close_form
code=0
wait "$say_pid" || code=$?
[ "$code" = 1 ] || fail "familiar-say waiting on a closed familiar exits $code, not 1"
echo "ok: familiar closed while familiar-say waited: exit 1, $(cat "$scratch/waiting.err")"

# familiar ended without a word while a script waits: the script says it left, and exits 3.
"$program" 2>>"$scratch/program.err" &
pid=$!
wait_for "$hang" gdbus introspect --session --dest "$name" --object-path "$object" ||
  fail "familiar did not come onto the bus again"
"$say" --wait "A long text that is still being spoken when familiar is killed outright" \
  2>"$scratch/waiting.err" &
say_pid=$!
sleep 1
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
code=0
wait "$say_pid" || code=$?
[ "$code" = 3 ] || fail "familiar-say waiting on a killed familiar exits $code, not 3"
echo "ok: familiar killed while familiar-say waited: exit 3, $(cat "$scratch/waiting.err")"
