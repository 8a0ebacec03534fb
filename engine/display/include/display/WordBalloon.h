// SPDX-License-Identifier: GPL-3.0-or-later
// The word balloon: a rounded box beside the character with a tail pointing at it, showing the
// words spoken so far. It holds a few lines and scrolls up a line at a time as speech goes on;
// a line leaves only once its words have been read. A compositor blends its smoothed edges with
// what lies behind; without one the balloon is opaque inside its shape. A screen reader reads
// the words on show and hears of each change (AccessibleWindows).
#pragma once

#include "display/BalloonLines.h"

#include <QPainterPath>
#include <QWidget>

#include <string>

namespace engine {

class WordBalloon final : public QWidget {
public:
    WordBalloon();

    // The text of the speech to come; nothing of it is spoken yet.
    void SetText(const std::u16string& text);
    // Shows the words up to the UTF-16 offset `spokenEnd` beside `character`, the character
    // window's rectangle on the screen. Lines whose words all end by `readEnd` have been read
    // and may scroll away. Nothing spoken yet: the balloon hides.
    void ShowSpoken(std::size_t spokenEnd, std::size_t readEnd, const QRect& character);
    // Keeps beside the character when it moves.
    void Follow(const QRect& character);
    // The text on show now, as plain text.
    QString ShownText() const;
    // The same while the balloon shows, else nothing.
    QString WordsOnShow() const;
    const BalloonLines& Lines() const { return lines_; }

    // Lines it holds while the reader keeps up with the speech, and while the speech runs ahead.
    static constexpr int kLines = 3;
    static constexpr int kMostLines = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString LineText(int line) const;
    QSize BodySize() const;
    QPainterPath Outline() const;
    // Cuts the window to the balloon as the desktop shows it.
    void Reshape();
    // Tells a screen reader, when one listens, of a change of the words on show.
    void TellWords();

    BalloonLines lines_;
    // The lines on show: the first, and how many (those not yet spoken show empty).
    int top_ = 0;
    int rows_ = 0;
    // Where the first line on show begins, which stays put when the layout starts afresh.
    qsizetype topBegin_ = 0;
    qsizetype spokenEnd_ = 0;
    // The widest the text has been in this speech: the balloon does not narrow as it scrolls.
    int textWidth_ = 0;
    bool tailDown_ = true;
    int tailX_ = 0;
    // The words on show that a screen reader was last told of.
    QString told_;
};

} // namespace engine
