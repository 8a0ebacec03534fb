// SPDX-License-Identifier: GPL-3.0-or-later
// Text a user may type or paste: sensible values most of the time, garbage the rest.
#pragma once

#include "Dice.h"

#include <QString>
#include <QStringList>

namespace random_text {

// For PosX and PosY: numbers in and out of range, and what is no number at all.
QString Coordinate(Dice& dice);
// For the rich edit: Russian and English words, emoji, markup that must stay plain text, odd
// characters, and now and then a long paste.
QString Speech(Dice& dice);
// A long text to paste, up to a mebibyte: words, or one word with no space at all.
QString LongPaste(Dice& dice);
// For the speech-mode box: pieces of the listed names, or anything.
QString ComboTyping(Dice& dice, const QStringList& entries);

} // namespace random_text
