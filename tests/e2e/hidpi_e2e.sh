#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a screen of two device pixels a pixel (QT_SCALE_FACTOR=2): Genie's window is
# twice its frame size in the display's pixels, and its edge shows the 2× set's own pixels, not
# the 1× frame's pixels doubled.
# Usage: hidpi_e2e.sh PROGRAM ACSTOOL GENIE.acs [SCREENSHOT_DIR]   (on a display)
set -euo pipefail
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"
shots=${4:-$(mktemp -d)}
mkdir -p "$shots"

size=$("$2" info "$3" | sed -n 's/^Size: \([0-9]*\)×\([0-9]*\)$/\1 \2/p')
read -r width height <<<"$size"
[ -n "${height:-}" ] || fail "no size in acstool info of $3"

export QT_QPA_PLATFORM=xcb
# No user's folder of characters: Genie is the build's.
XDG_DATA_HOME=$(mktemp -d) QT_SCALE_FACTOR=2 start_program "$1"
wait_for "$hang" character_window Genie || fail "Genie did not appear"
genie=$(character_window Genie)
geometry=$(xwininfo -id "$genie" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "$((2 * width))x$((2 * height))" ] ||
  fail "Genie's window is $geometry, not twice its frame of ${width}x$height"
echo "ok: the window is twice the frame's size, ${geometry}"

# The character as shown: the edge of its drawn pixels (not the black of the screen behind) next
# to one that is not, compared with the window's pixels doubled from every second one.
look() {
  import -window "$genie" "$shots/genie.png"
  convert "$shots/genie.png" -fill white +opaque black -fill black -opaque black \
    -morphology EdgeIn Square:1 "$shots/edge.png"
  convert "$shots/genie.png" -sample 50% -sample 200% "$shots/doubled.png"
  convert "$shots/genie.png" "$shots/doubled.png" -compose difference -composite \
    -colorspace gray -threshold 0 "$shots/differing.png"
  edge=$(convert "$shots/edge.png" -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
  differing=$(convert "$shots/differing.png" "$shots/edge.png" -compose multiply -composite \
    -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
}
drawn_from_2x() {
  look
  [ "$edge" -gt 100 ] && [ $((4 * differing)) -gt "$edge" ]
}
# Show fades it in from a dither, whose dots are doubled as any pixel: the look that counts is
# one of the figure itself, which a character drawn from its 1× pictures never gives.
for _ in $(seq $((hang * 2))); do
  drawn_from_2x && break
  sleep 0.5
done
[ "$edge" -gt 100 ] || fail "only $edge edge pixels: the character is not on show"
[ $((4 * differing)) -gt "$edge" ] ||
  fail "$differing of $edge edge pixels differ from their doubled neighbour: pixel-doubled"
echo "ok: $differing of $edge edge pixels are the 2× set's own"
