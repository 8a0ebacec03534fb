// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomText.h"

#include <vector>

namespace random_text {
namespace {

// Builds the random strings that are typed or pasted into the program. Every choice is drawn from
// the caller's Dice, so the text depends on its state and on the order of calls. The tables hold
// the odd values; the functions mix them with plain numbers, listed entries or long repeats.
const std::vector<QString> kOddCoordinates = {
    "",      " ",          "   ",         " 12 ",       "+5",          "-0",
    "--5",   "2147483647", "-2147483648", "2147483648", "-2147483649", "99999999999999999999999",
    "40000", "-32769",     "65535",       "$1F",        "$FFFFFFFF",   "0x1F",
    "0X",    "$",          "1e5",         "3.5",        "1,5",         "abc",
    "сто",   "１２",       "٣",           "12abc",      "😀",           "\t7",
};

// Pieces are joined at random, so a tag may stay open and a joiner or direction mark may land
// between two unrelated words.
const std::vector<QString> kWords = {
    "Привет",
    "мир",
    "джинн",
    "читать",
    "текст",
    "ёж",
    "Щука",
    "hello",
    "world",
    "genie",
    "speak",
    "robot",
    "42",
    "3.14",
    "😀",
    "🧞",
    "👍🏽",
    "🇷🇺",
    "e\u0301",
    "\u200d",
    "\u202e",
    "<speak>",
    "</speak>",
    "<audio src='x'/>",
    "<break time='3s'/>",
    "[[slnc 500]]",
    "\\pau=1000\\",
    "\\map=\"x\"=\"y\"\\",
    "&amp;",
    "<b>",
    "%s%n%x",
    "\ufffd",
    "\uffff",
    "ﷺ",
    "漢字",
    "ॐ",
    "\n",
    "\t",
    "...",
    "?!",
};

QString Repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace

QString Coordinate(Dice& dice) {
    // Two of the four cases share the range near the screen's size; one goes far outside it and
    // one takes text that may be no number.
    switch (dice.Below(4)) {
    case 0:
    case 1:
        return QString::number(dice.Between(-200, 1500));
    case 2:
        return QString::number(dice.Between(-100000, 100000));
    default:
        return dice.Pick(kOddCoordinates);
    }
}

QString Speech(Dice& dice) {
    if (dice.Chance(0.05)) {
        return dice.Chance(0.5) ? QString() : QString("   \n  ");
    }
    // Reached only when the text is not blank; this makes one word repeated at least 200 times.
    if (dice.Chance(0.05)) {
        return Repeated(dice.Pick(kWords) + " ", dice.Between(200, 3000));
    }
    QString text;
    const int words = dice.Between(1, 25);
    for (int i = 0; i < words; ++i) {
        text += dice.Pick(kWords);
        text += dice.Chance(0.8) ? " " : "";
    }
    return text;
}

QString LongPaste(Dice& dice) {
    static const std::vector<qsizetype> kLengths = {40 << 10, 256 << 10, 1 << 20};
    const qsizetype length = dice.Pick(kLengths);
    const QString piece = dice.Chance(0.5) ? QString("Длинный текст для джинна, long text. ")
                                           : QString("джинн😀genie");
    // The division rounds down, so one more copy is needed before the cut. Lengths are in UTF-16
    // units: the second piece has 12, the emoji taking two, so 40960 / 12 gives 3413, and 3414
    // copies make 40968, cut to 40960.
    QString text = piece.repeated(length / piece.size() + 1);
    text.truncate(length);
    return text;
}

QString ComboTyping(Dice& dice, const QStringList& entries) {
    // The emptiness check must come first, since an index is drawn from the list's size.
    if (!entries.isEmpty() && dice.Chance(0.5)) {
        const QString& entry = entries.at(dice.Below(static_cast<int>(entries.size())));
        return entry.left(dice.Between(0, static_cast<int>(entry.size())));
    }
    QString text;
    const int words = dice.Between(0, 3);
    for (int i = 0; i < words; ++i) {
        // No space goes between the words, and zero words give an empty string.
        text += dice.Pick(kWords);
    }
    return text;
}

} // namespace random_text
