# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The steps the end-to-end scripts share: start the program, find its windows, click and type
# into Form1, read where a window is, open a character through the dialog. Sourced by them, on the display they run on.
# Clicks and keys go through the pointer and the keyboard of the display; with E2E_SEND set to
# a window_events program they are sent to the window itself, for a display without input
# devices (a headless compositor's X server).

# A cache folder of the script's own, so that speech modes kept by another run never reach it.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
# No session bus unless the script starts one: given no address, libdbus forks to launch a bus,
# and under the sanitizers that child can hang on a lock another thread held at the fork.
DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$XDG_CACHE_HOME/no-session-bus}
export DBUS_SESSION_BUS_ADDRESS

fail() { # uses $shots, the folder for screenshots
  echo "FAIL: $*" >&2
  import -window root "${shots:?}/failure.png" 2>/dev/null || true
  exit 1
}

wait_for() { # seconds, command...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

start_program() { # program...: starts it and sets pid; it is ended if the script stops early
  "$@" &
  pid=$!
  trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$XDG_CACHE_HOME"' EXIT
}

find_form() { # sets form and cx, cy: Form1's window and the top left of its client area
  # A bound on a hang, not a measure: under the sanitizers on a busy machine a start takes long.
  wait_for 60 xdotool search --onlyvisible --name '^Form1$' || fail "no window titled Form1"
  form=$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)
  cx=$(xwininfo -id "$form" | awk '/Absolute upper-left X/ {print $4}')
  cy=$(xwininfo -id "$form" | awk '/Absolute upper-left Y/ {print $4}')
}

character_window() { # name: the program's visible window titled with the character's name
  xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

place_of() { # window: "x,y" of its top left on the screen, or nothing once it is gone
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    END {if (x != "") print x "," y}'
}

is_at() { # window x,y
  [ "$(place_of "$1")" = "$2" ]
}

click_client() { # x y inside Form1's client area
  if [ -n "${E2E_SEND:-}" ]; then
    "$E2E_SEND" click "$form" "$1" "$2"
  else
    xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
  fi
  sleep 0.3
}

press_keys() { # keys... into the focused control of Form1
  if [ -n "${E2E_SEND:-}" ]; then
    xdotool key --window "$form" "$@"
  else
    xdotool key "$@"
  fi
}

type_text() { # text into the focused control of Form1
  if [ -n "${E2E_SEND:-}" ]; then
    xdotool type --window "$form" --delay 20 -- "$1"
  else
    xdotool type --delay 20 -- "$1"
  fi
}

set_box() { # x y text: replaces the text of the edit box at x,y
  click_client "$1" "$2"
  press_keys ctrl+a
  type_text "$3"
}

request_move() { # x y: types the place into X: and Y: and presses Переместить
  set_box 44 58 "$1"
  set_box 104 58 "$2"
  click_client 174 60
}

close_form() { # asks the window manager to close Form1 and checks that the program exits 0
  if [ -n "${E2E_SEND:-}" ]; then
    "$E2E_SEND" close "$form"
  else
    wmctrl -c Form1
  fi
  local code=0
  wait_for 10 bash -c "! kill -0 $pid" || fail "the program did not end after the close request"
  wait "$pid" || code=$?
  pid=
  [ "$code" = 0 ] || fail "exit code $code after a normal close"
  echo "ok: closing the window exits 0"
}

region_sum() { # window-relative crop of the screen: x y w h
  import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

open_character() { # file: opens it through the dialog and waits for the list to change
  local before now
  before=$(region_sum $((cx + 8)) $((cy + 108)) 213 169)
  click_client 116 24
  wait_for 10 xdotool search --onlyvisible --pid "$pid" --name '.+' || true
  sleep 1
  xdotool type --delay 10 "$1"
  xdotool key Return
  for _ in $(seq 100); do
    now=$(region_sum $((cx + 8)) $((cy + 108)) 213 169)
    if [ "$now" != "$before" ]; then return 0; fi
    sleep 0.1
  done
  fail "opening $1 did not change the animation list"
}
