# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The steps the end-to-end scripts share: start the program, find its windows, click and type
# into Form1, read where a window is, open a character through the dialog. Sourced by them, on
# the display they run on. Every step proves its own effect before the next begins: a click
# lands only where no other window of the program covers Form1, a typed box reads its text
# back, the dialog and the character it opens are waited for as windows by their names.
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
# No speech-dispatcher server either: the program's first key press would start one that outlives
# the test.
export SPEECHD_ADDRESS=unix_socket:/nonexistent/familiar-tests/speechd.sock

# How long a step may take before it counts as a hang. A bound, never a measure: every wait ends
# as soon as its condition holds, and a loaded two-core machine running the sanitizers' build
# takes many times the usual time to start the program or glide a character.
hang=60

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

start_session_bus() { # uses $scratch: a bus of the script's own; exports it, sets bus_pid
  DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 \
    3>"${scratch:?}/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
  # shellcheck disable=SC2034 # the scripts that start the bus end it
  bus_pid=$(cat "$scratch/bus.pid")
}

find_form() { # sets form and cx, cy: Form1's window and the top left of its client area
  wait_for "$hang" xdotool search --onlyvisible --name '^Form1$' || fail "no window titled Form1"
  form=$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)
  # Once mapped, the window is framed and moved again to keep its outer frame where it is kept.
  local place last=
  for _ in $(seq $((hang * 4))); do
    place=$(place_of "$form")
    [ "$place" != "$last" ] || break
    last=$place
    sleep 0.25
  done
  IFS=, read -r cx cy <<<"$place"
}

first_line() { # the first line of its input, which it reads to the end; fails on none
  awk 'NR == 1 {print} END {exit NR == 0}'
}

character_window() { # name: the program's visible window titled with the character's name
  xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | first_line
}

balloon() { # character window: the program's visible window that is neither Form1 nor that one
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v -x -e "$form" -e "$1" | first_line
}

place_of() { # window: "x,y" of its top left on the screen, or nothing once it is gone
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    END {if (x != "") print x "," y}'
}

outer_frame() { # "x,y wxh" of Form1's outer frame, as the window manager reports its frame
  local fl fr ft fb cw ch x y
  read -r fl fr ft fb < <(xprop -id "$form" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  cw=$(xwininfo -id "$form" | awk '/Width:/ {print $2}')
  ch=$(xwininfo -id "$form" | awk '/Height:/ {print $2}')
  IFS=, read -r x y <<<"$(place_of "$form")"
  echo "$((x - fl)),$((y - ft)) $((cw + fl + fr))x$((ch + ft + fb))"
}

geometry() { # window: "x y w h" of it on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

is_at() { # window x,y
  [ "$(place_of "$1")" = "$2" ]
}

covering() { # x y w h on the screen: the program's visible windows but Form1 that overlap it
  local window wx wy ww wh
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$window" != "$form" ] || continue
    read -r wx wy ww wh < <(xwininfo -id "$window" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4}
      /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    [ -n "${wh:-}" ] || continue
    if [ "$wx" -lt $(($1 + $3)) ] && [ $((wx + ww)) -gt "$1" ] &&
      [ "$wy" -lt $(($2 + $4)) ] && [ $((wy + wh)) -gt "$2" ]; then
      echo "$window \"$(xdotool getwindowname "$window" 2>/dev/null)\" at $wx,$wy ${ww}x$wh"
    fi
  done
}

uncovered() { # x y w h inside Form1's client area: stops the test where another window lies over it
  local over
  over=$(covering $((cx + $1)) $((cy + $2)) "$3" "$4")
  [ -z "$over" ] ||
    fail "Form1 at $1,$2 (${3}x$4) lies under the program's window $over: place it clear of Form1 first"
}

click_client() { # x y inside Form1's client area, where no other window of the program lies
  uncovered "$1" "$2" 1 1
  if [ -n "${E2E_SEND:-}" ]; then
    "$E2E_SEND" click "$form" "$1" "$2"
  else
    xdotool mousemove $((cx + $1)) $((cy + $2)) click 1
  fi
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

copied_text() { # the focused control's whole text, as the clipboard takes it from there
  press_keys ctrl+a ctrl+c
  xclip -selection clipboard -o 2>/dev/null
}

reads() { # text: the focused control holds just that text
  [ "$(copied_text)" = "$1" ]
}

set_box() { # x y text: replaces the text of the box at x,y and reads it back from there
  click_client "$1" "$2"
  press_keys ctrl+a
  type_text "$3"
  # Headless weston has no seat, and it crashes when a program of its X server takes a selection;
  # there the events go to Form1 itself, and the step that uses the box shows what it holds.
  [ -n "${E2E_SEND:-}" ] ||
    wait_for "$hang" reads "$3" || fail "the box at $1,$2 reads \"$(copied_text)\", not \"$3\""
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
  wait_for "$hang" bash -c "! kill -0 $pid" || fail "the program did not end after the close request"
  wait "$pid" || code=$?
  pid=
  [ "$code" = 0 ] || fail "exit code $code after a normal close"
  echo "ok: closing the window exits 0"
}

popup_menu() { # the program's visible pop-up menu: its one window on the root that the window
  # manager leaves be (a tray icon is left be too, but the tray holds it)
  local window
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      xwininfo -children -id "$window" 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)'; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

menu_gone() { ! popup_menu >/dev/null; }

choose() { # first|last: clicks that entry of the open menu, well inside its row
  local mx my mw mh y
  read -r mx my mw mh < <(geometry "$(popup_menu)")
  y=$((my + mh / 8))
  [ "$1" = first ] || y=$((my + mh - mh / 8))
  xdotool mousemove $((mx + mw / 2)) "$y" click 1
  wait_for "$hang" menu_gone || fail "the menu stayed after its $1 entry was chosen"
}

region_sum() { # window-relative crop of the screen: x y w h
  import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

open_dialog() { # the program's open dialog: a visible dialog window not titled as its boxes are
  local window
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" != familiar ] || continue
    if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

is_active() { # window: the one that takes the keyboard
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

type_in_open_dialog() { # file: presses Открыть новый персонаж and types the file into its dialog
  click_client 116 24
  wait_for "$hang" open_dialog || fail "Открыть новый персонаж opened no dialog"
  wait_for "$hang" is_active "$(open_dialog)" || fail "the open dialog did not take the keyboard"
  xdotool type --delay 10 "$1"
}

open_character() { # file name: opens the file through the dialog; its character comes on screen
  type_in_open_dialog "$1"
  xdotool key Return
  wait_for "$hang" bash -c "! xprop -id $(open_dialog) >/dev/null 2>&1" ||
    fail "the open dialog stayed after $1 was chosen"
  wait_for "$hang" character_window "$2" || fail "opening $1 brought no window titled $2"
}
