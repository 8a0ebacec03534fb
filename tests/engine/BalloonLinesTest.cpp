// SPDX-License-Identifier: GPL-3.0-or-later
// The balloon's lines: the same breaks as one layout of the whole text would give, a word
// longer than a line broken at the edge, and only what is shown laid out, however long the text.
#include "display/BalloonLines.h"
#include "display/WordBalloon.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Checks where BalloonLines breaks text and how much of it stays laid out. A test sets the text,
// then calls Holding with growing positions, as speech would reach them; that lays out the lines
// needed and returns the index, within Laid, of the line with that position. WholeLayout gives the
// breaks to compare with, from one QTextLayout at the same kWidth, so both sides must use the same
// font and width.
constexpr int kWidth = 230;

// Runs through the eleven words in turn, with a line break instead of a space after every 17th. As
// 17 and 11 share no factor, the breaks come after different words.
QString Words(qsizetype length) {
    static const QStringList kWords{"a",        "balloon",   "holds", "few", "lines",  "and",
                                    "scrolls,", "переносит", "слова", "по",  "ширине."};
    QString text;
    for (qsizetype i = 0; text.size() < length; ++i) {
        text += kWords[i % kWords.size()] + (i % 17 == 16 ? u'\n' : u' ');
    }
    // The loop may overshoot by part of a word; the cut gives exactly the length asked for.
    return text.left(length);
}

// Without a space there is no word boundary to wrap at, so lines can end just at the edge.
QString Unbroken(qsizetype length) {
    QString text;
    for (qsizetype i = 0; i < length; ++i) {
        text += QChar(static_cast<char16_t>(u'a' + i % 26));
    }
    return text;
}

std::vector<std::pair<qsizetype, qsizetype>> WholeLayout(const QString& text, const QFont& font) {
    QString flat = text;
    // QTextLayout starts a new line at a line separator but not at '\n'. One character replaces
    // one, so positions still fit the original text.
    flat.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the line's
        // length is read and before the next line is created.
        line.setLineWidth(kWidth);
        lines.emplace_back(line.textStart(), line.textStart() + line.textLength());
    }
    layout.endLayout();
    return lines;
}

TEST(BalloonLinesTest, BreaksAsOneLayoutOfTheWholeTextWould) {
    const QFont font = QGuiApplication::font();
    for (const QString& text :
         {Words(5000), Unbroken(3000), Words(700) + Unbroken(900) + Words(700)}) {
        engine::BalloonLines lines(font, kWidth);
        lines.SetText(text);
        // As speech goes on: a word at a time.
        for (qsizetype spoken = 0; spoken < text.size(); spoken += 7) {
            // Steps of 7 can stop short of the end, which is why the last position is asked for
            // separately after the loop.
            lines.Holding(spoken);
        }
        lines.Holding(text.size() - 1);
        const auto whole = WholeLayout(text, font);
        // An assertion, since the loop below indexes Laid by the other layout's count and would
        // run past its end.
        ASSERT_EQ(lines.Laid().size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(lines.Laid()[i].begin, whole[i].first) << "line " << i;
            EXPECT_EQ(lines.Laid()[i].end, whole[i].second) << "line " << i;
        }
    }
}

TEST(BalloonLinesTest, AWordLongerThanALineIsBrokenAtTheEdgeAndKeepsItsPairsWhole) {
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    QString text;
    for (int i = 0; i < 2000; ++i) {
        // The emoji takes two UTF-16 units, a surrogate pair, and ж takes one, so a break at the
        // edge may well fall inside a pair.
        text += i % 3 ? QString(QChar(u'ж')) : QString::fromUtf8("\xF0\x9F\x98\x80"); // 😀
    }
    engine::BalloonLines lines(font, kWidth);
    lines.SetText(text);
    for (qsizetype spoken = 0; spoken < text.size(); spoken += 100) {
        lines.Holding(spoken);
    }
    lines.Holding(text.size() - 1);
    qsizetype next = 0;
    for (const engine::BalloonLines::Line& line : lines.Laid()) {
        // Every line must begin where the one before it ended, from 0 on; with the check after the
        // loop this proves that the lines cover the text exactly once.
        EXPECT_EQ(line.begin, next) << "no gap, no overlap";
        EXPECT_GT(line.end, line.begin);
        // A line beginning with a low surrogate would mean that the pair was split between two
        // lines.
        EXPECT_FALSE(text[line.begin].isLowSurrogate()) << "at " << line.begin;
        EXPECT_LE(metrics.horizontalAdvance(text.mid(line.begin, line.end - line.begin)), kWidth);
        next = line.end;
    }
    EXPECT_EQ(next, text.size());
}

// A mebibyte of text took the balloon seconds to minutes when it laid out the whole of it.
TEST(BalloonLinesTest, OnlyTheLinesNearWhatIsShownAreLaidOut) {
    constexpr qsizetype kMebibyte = 1 << 20;
    constexpr qsizetype kNear = 8 * 1024;
    struct Case {
        const char* what;
        QString text;
    };
    for (const Case& c :
         {Case{"words", Words(kMebibyte)}, Case{"no spaces", Unbroken(kMebibyte)}}) {
        engine::BalloonLines lines(QGuiApplication::font(), kWidth);
        lines.SetText(c.text);
        // The place shown jumps from the start to the middle and then to the last character, with
        // no calls between to lay out the text on the way.
        for (const qsizetype shown : {qsizetype{5}, kMebibyte / 2, kMebibyte - 1}) {
            const int line = lines.Holding(shown);
            const engine::BalloonLines::Line& holding = lines.Laid()[line];
            EXPECT_LE(holding.begin, shown) << c.what;
            EXPECT_GT(holding.end, shown) << c.what;
            // What is laid out may span 8192 characters of 1,048,576, or 1/128 of the text.
            EXPECT_LE(lines.Laid().back().end - lines.Laid().front().begin, kNear)
                << c.what << ", shown up to " << shown;
            // The index counts from the first line still laid out, not from the start of the text.
            // Near the start there may be too few lines above, so this is checked further on.
            if (shown > kNear) {
                EXPECT_GE(line, engine::WordBalloon::kMostLines) << "room for the lines above it";
            }
        }
    }
}

} // namespace
} // namespace enginetest
