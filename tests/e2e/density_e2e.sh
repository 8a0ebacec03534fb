#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a screen of 144 dots per inch, one and a half device pixels a pixel: Form1's
# outer frame has its corner on the screen pixel stored for it, 246,201, while its size scales.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: density_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

export QT_QPA_PLATFORM=xcb
XDG_DATA_HOME=$(mktemp -d) QT_FONT_DPI=144 start_program "$1"
find_form
corner_as_stored() { [ "$(outer_frame | cut -d' ' -f1)" = "246,201" ]; }
wait_for "$hang" corner_as_stored || fail "outer frame is $(outer_frame), its corner not 246,201"
scaled() { # the outer frame at 1.5 times 442x312, within the pixel that rounding takes
  local width height
  IFS=x read -r width height <<<"$(outer_frame | cut -d' ' -f2)"
  [ $((width - 663)) -ge -1 ] && [ $((width - 663)) -le 1 ] &&
    [ $((height - 468)) -ge -1 ] && [ $((height - 468)) -le 1 ]
}
scaled || fail "outer frame is $(outer_frame), not 1.5 times 442x312"
echo "ok: Form1's outer frame is $(outer_frame)"
close_form
