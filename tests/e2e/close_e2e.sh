#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window manager's close of the character's window while a long text is spoken: the
# character is hidden at once, not once the speech is over (which takes longer than a step may
# wait), and the program goes on.
# Runs on the display it is given, with a window manager on it (scripts/virtual-desktop).
# Usage: close_e2e.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
# shellcheck source=tests/e2e/driver.sh
. "$(dirname "$0")/driver.sh"

gone() { ! character_window Genie >/dev/null; }
milliseconds() { date +%s%3N; }

export QT_QPA_PLATFORM=xcb
start_program "$program"
find_form
wait_for "$hang" character_window Genie || fail "no character window"
genie=$(character_window Genie)

# Speech that lasts longer than a step may wait, so that only a close that does not wait for it
# passes: a paragraph four times over, put into the box through the clipboard, and Произнести.
paragraph="Once upon a time there was a small program that lived on the desktop and helped its user \
with letters, with sums and with the weather. It read aloud whatever it was given, a word at a \
time, and each word stayed in its balloon long enough to be read. Its user liked it, and kept \
it on the desktop for years, through every new computer and every new screen."
text="$paragraph $paragraph $paragraph $paragraph"
printf %s "$text" | xclip -selection clipboard
click_client 300 120
press_keys ctrl+a ctrl+v
wait_for "$hang" reads "$text" || fail "the text box holds \"$(copied_text | head -c 80)...\", not the text"
click_client 328 260
wait_for "$hang" balloon "$genie" || fail "no balloon while the character speaks"
import -window root "$shots/speaking.png"
echo "ok: the character speaks a text of ${#text} characters"

start=$(milliseconds)
wmctrl -c Genie
wait_for "$hang" gone || fail "the character is still on screen $hang s after the window manager closed it"
took=$(($(milliseconds) - start))
kill -0 "$pid" 2>/dev/null || fail "the program ended when the character's window was closed"
balloon "$genie" >/dev/null && fail "the balloon stayed after the character was hidden"
import -window root "$shots/closed.png"
echo "ok: the window manager's close hid the speaking character in $took ms"

close_form
