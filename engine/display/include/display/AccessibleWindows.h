// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of a character: its window, a window (AT-SPI's frame) named as the
// character is, and its balloon, a notification whose name and text are the words on show, told
// as they change. Qt would make both plain fillers, the balloon with no text.
#pragma once

#include <QString>

namespace engine {

class WordBalloon;

// Installs it once, for every character; the application object must exist.
void InstallAccessibleWindows();
// Tells a screen reader that the balloon's words on show went from `before` to `after`; call it
// only while one listens (QAccessible::isActive).
void TellBalloonWords(WordBalloon& balloon, const QString& before, const QString& after);

} // namespace engine
