// SPDX-License-Identifier: GPL-3.0-or-later
// The balloon's text broken into lines that fit its width. Lines are laid out only as far as
// they are asked for, a bounded piece of text at a time, and a jump far ahead starts afresh
// near where it lands: the cost follows what the balloon shows, not the length of the text,
// and a word longer than a line is broken wherever it reaches the edge.
#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace engine {

class BalloonLines {
public:
    struct Line {
        // UTF-16 offsets into the text: where the line begins and ends, and where its last
        // word ends (the end less the blanks after it).
        qsizetype begin;
        qsizetype end;
        qsizetype wordsEnd;
    };

    BalloonLines(const QFont& font, int width);

    void SetText(QString text);
    const QString& Text() const { return text_; }
    const QFont& Font() const { return font_; }

    // Lays out lines as far as the one holding the character at `offset` (within the text)
    // and gives its index.
    int Holding(qsizetype offset);
    // Lays out lines until there are `count`, or the text ends; gives how many there are.
    int LayOutUpTo(int count);
    // The lines laid out so far, in order and without gaps.
    const std::vector<Line>& Laid() const { return lines_; }

private:
    void LayOutPiece();
    void StartNear(qsizetype offset);

    QFont font_;
    int width_;
    QString text_;
    // Where the first line laid out begins.
    qsizetype start_ = 0;
    std::vector<Line> lines_;
};

} // namespace engine
