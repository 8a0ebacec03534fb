#!/usr/bin/env bash
# The real program on a virtual X server with a window manager and the real engine: it starts
# and shows Genie, a click plays an animation, typed coordinates move the character there,
# the dialog opens the second character, and closing the window exits 0.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: program_e2e.sh PROGRAM ROBOT_ACS [SCREENSHOT_DIR]
set -euo pipefail
program=$1
robot=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null; fi' EXIT

wait_for() { # seconds, command...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

wait_for 15 xdotool search --onlyvisible --name '^Form1$' || fail "no window titled Form1"
form=$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)
sleep 1

# The outer frame at 246,201, 442x312, as the window manager reports it.
read -r fl fr ft fb < <(xprop -id "$form" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
cx=$(xwininfo -id "$form" | awk '/Absolute upper-left X/ {print $4}')
cy=$(xwininfo -id "$form" | awk '/Absolute upper-left Y/ {print $4}')
cw=$(xwininfo -id "$form" | awk '/Width:/ {print $2}')
ch=$(xwininfo -id "$form" | awk '/Height:/ {print $2}')
outer="$((cx - fl)),$((cy - ft)) $((cw + fl + fr))x$((ch + ft + fb))"
[ "$outer" = "246,201 442x312" ] || fail "outer frame is $outer, not 246,201 442x312"
echo "ok: Form1's outer frame is $outer"

character_window() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" = "$form" ] && continue
    name=$(xdotool getwindowname "$w" 2>/dev/null || true)
    case "$name" in *balloon*|*Balloon*) continue ;; esac
    echo "$w"
    return 0
  done
  return 1
}
wait_for 10 character_window || fail "no character window"
genie=$(character_window)
import -window root "$shots/started.png"
echo "ok: the character is on screen (window $genie)"

click_client() { # x y inside Form1's client area
  xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
  sleep 0.3
}
region_sum() { # window-relative crop of the screen: x y w h
  import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# A click on the first animation name; the list then shows a selection.
before=$(region_sum $((cx + 8)) $((cy + 108)) 213 30)
click_client 40 114
after=$(region_sum $((cx + 8)) $((cy + 108)) 213 30)
[ "$before" != "$after" ] || fail "the click on the animation list changed nothing"
echo "ok: an animation was picked"

# Typed coordinates and Переместить move the character window there.
set_box() { # x y text
  click_client "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
set_box 44 58 300
set_box 104 58 250
click_client 174 60
moved=no
for _ in $(seq 150); do
  gx=$(xwininfo -id "$genie" 2>/dev/null | awk '/Absolute upper-left X/ {print $4}')
  gy=$(xwininfo -id "$genie" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')
  if [ "$gx" = 300 ] && [ "$gy" = 250 ]; then moved=yes; break; fi
  sleep 0.1
done
[ "$moved" = yes ] || fail "the character is at $gx,$gy, not 300,250"
import -window root "$shots/moved.png"
echo "ok: the character moved to 300,250"

# The dialog opens the second character in place of the first.
list_before=$(region_sum $((cx + 8)) $((cy + 108)) 213 169)
click_client 116 24
wait_for 10 xdotool search --onlyvisible --pid "$pid" --name '.+' || true
sleep 1
xdotool type --delay 10 "$robot"
xdotool key Return
replaced=no
for _ in $(seq 100); do
  list_now=$(region_sum $((cx + 8)) $((cy + 108)) 213 169)
  if [ "$list_now" != "$list_before" ]; then replaced=yes; break; fi
  sleep 0.1
done
[ "$replaced" = yes ] || fail "opening $robot did not change the animation list"
wait_for 10 character_window || fail "the second character is not on screen"
sleep 1
import -window root "$shots/opened.png"
echo "ok: the second character replaced the first"

# The window manager's close request ends the program with exit code 0.
wmctrl -c Form1
code=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end after the close request"; fi
wait "$pid" || code=$?
pid=
[ "$code" = 0 ] || fail "exit code $code after a normal close"
echo "ok: closing the window exits 0"
