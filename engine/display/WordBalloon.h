// The word balloon: a rounded box beside the character with a tail pointing at it, showing the
// words spoken so far of the current page (a few lines); it pages on as speech goes on.
#pragma once

#include <QPainterPath>
#include <QWidget>

#include <string>
#include <vector>

namespace engine {

class WordBalloon final : public QWidget {
public:
    WordBalloon();

    // Shows the words of `text` up to the UTF-16 offset `spokenEnd` beside `character`, the
    // character window's rectangle on the screen. Nothing spoken yet: the balloon hides.
    void ShowSpoken(const std::u16string& text, std::size_t spokenEnd, const QRect& character);
    // Keeps beside the character when it moves.
    void Follow(const QRect& character);
    // The text on show now, as plain text.
    QString ShownText() const;

    static constexpr int kLinesPerPage = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        int begin;
        int end;
    };

    void BreakLines();
    int PageOf(int offset) const;
    QString LineText(int line) const;
    QPainterPath Outline() const;

    QString text_;
    std::vector<Line> lines_;
    int page_ = -1;
    int spokenEnd_ = 0;
    bool tailDown_ = true;
    int tailX_ = 0;
};

} // namespace engine
