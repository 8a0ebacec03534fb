// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/WordBalloon.h"

#include "display/AccessibleWindows.h"
#include "display/Floating.h"
#include "display/SelectionWatch.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScreen>

#include <algorithm>

namespace engine {
namespace {

// Shows speech in a floating balloon that is laid out, scrolled and placed anew as the spoken
// offset advances. SetText resets the state for a new text; ShowSpoken then picks the rows, has
// Follow place the window when its size changes or it is hidden, and shows it. Follow settles the
// tail's side and the window size, which Reshape, Outline and painting all read, so it must run
// before them. Words on show also go to a screen reader, on hiding too.
constexpr int kTextWidth = 230;
constexpr int kPadding = 10;
constexpr int kTail = 14;
constexpr int kRadius = 10;
const QColor kFill(0xFF, 0xFB, 0xE8);
const QColor kOutline(0x7A, 0x66, 0x3C);
const QColor kText(0x22, 0x22, 0x22);

QFont ReadableFont() {
    // A 9 pt application font becomes 10.5 and a 12 pt one stays; a font sized in pixels reports
    // -1 and so becomes 10.5 as well.
    QFont readable = QGuiApplication::font();
    readable.setPointSizeF(std::max(readable.pointSizeF(), 10.5));
    return readable;
}

} // namespace

WordBalloon::WordBalloon()
    : QWidget(nullptr, FloatingWindowFlags()), lines_(ReadableFont(), kTextWidth) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Measuring and painting use font(), so it must be the font the lines were broken with.
    setFont(lines_.Font());
    new Floating(*this);
    InstallAccessibleWindows();
    connect(&SelectionWatch::Compositor(), &SelectionWatch::Changed, this, [this] {
        Reshape();
        update();
    });
}

void WordBalloon::SetText(const std::u16string& text) {
    lines_.SetText(QString::fromStdU16String(text));
    top_ = 0;
    rows_ = 0;
    topBegin_ = 0;
    spokenEnd_ = 0;
    // The width only grows within one text; resetting it here lets the next balloon be narrower.
    textWidth_ = 0;
}

void WordBalloon::ShowSpoken(std::size_t spokenEnd, std::size_t readEnd, const QRect& character) {
    spokenEnd_ = static_cast<qsizetype>(
        std::min<std::size_t>(spokenEnd, static_cast<std::size_t>(lines_.Text().size())));
    // Also catches an empty text, so below there is a last spoken character to look up.
    if (spokenEnd_ == 0) {
        hide();
        return;
    }
    const int last = lines_.Holding(spokenEnd_ - 1);
    const std::vector<BalloonLines::Line>& laid = lines_.Laid();
    // The top is remembered as a text offset because line indices change when a jump ahead
    // restarts the layout. If that restart began past the old top, the first line laid out takes
    // its place.
    int top = lines_.Holding(std::max(topBegin_, laid.front().begin));
    // A full balloon scrolls by a line once the top line has been read; speech that runs ahead
    // of reading makes it taller for a while instead.
    const auto read = static_cast<qsizetype>(readEnd);
    while (last - top + 1 > kLines && laid[top].wordsEnd <= read) {
        ++top;
    }
    // However far reading lags, the newest line stays on show: older rows give way beyond
    // kMostLines.
    top = std::max(top, last - kMostLines + 1);
    top_ = top;
    topBegin_ = laid[top].begin;
    // Room from the start for the lines to come, so that the balloon holds still as they fill.
    const int rows =
        std::max(last - top + 1, std::min(kLines, lines_.LayOutUpTo(top + kLines) - top));
    const QSize before = BodySize();
    rows_ = rows;
    const QFontMetrics metrics(font());
    for (int line = top_; line < top_ + rows_; ++line) {
        const BalloonLines::Line& bounds = lines_.Laid()[line];
        const QString text = lines_.Text().mid(bounds.begin, bounds.wordsEnd - bounds.begin);
        textWidth_ = std::max(textWidth_, std::min(kTextWidth, metrics.horizontalAdvance(text)));
    }
    // Placed before show(), so a hidden balloon appears beside the character's present position.
    if (BodySize() != before || !isVisible()) {
        Follow(character);
    }
    if (ShownText().isEmpty()) {
        hide();
        return;
    }
    show();
    update();
    TellWords();
}

// With a line from 10 to 20 and speech at 14, this gives its first four characters; with speech at
// 8, nothing.
QString WordBalloon::LineText(int line) const {
    const BalloonLines::Line& bounds = lines_.Laid()[line];
    const qsizetype end = std::min(bounds.wordsEnd, spokenEnd_);
    if (end <= bounds.begin) {
        return {};
    }
    return lines_.Text().mid(bounds.begin, end - bounds.begin).trimmed();
}

QString WordBalloon::ShownText() const {
    QStringList shown;
    for (int line = top_; line < top_ + rows_; ++line) {
        shown << LineText(line);
    }
    // Rows reserved for words to come are dropped from the end; an empty row between filled ones
    // stays.
    while (!shown.isEmpty() && shown.back().isEmpty()) {
        shown.removeLast();
    }
    return shown.join(u'\n');
}

QString WordBalloon::WordsOnShow() const {
    return isVisible() ? ShownText() : QString();
}

void WordBalloon::TellWords() {
    // With nobody listening nothing is worked out, and what comes first when someone does is
    // told whole.
    if (!QAccessible::isActive()) {
        told_.clear();
        return;
    }
    QString words = WordsOnShow();
    if (words != told_) {
        TellBalloonWords(*this, told_, words);
        told_ = std::move(words);
    }
}

// The widget already counts as not visible here, so the words on show are empty and the listener
// hears that they went.
void WordBalloon::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    TellWords();
}

QSize WordBalloon::BodySize() const {
    const QFontMetrics metrics(font());
    return {std::max(40, textWidth_) + 2 * kPadding,
            std::max(1, rows_) * metrics.lineSpacing() + 2 * kPadding};
}

void WordBalloon::Follow(const QRect& character) {
    const QSize body = BodySize();
    const QSize outer(body.width() + 2, body.height() + kTail + 2);

    const QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect(-32768, -32768, 65535, 65535);
    QPoint at(character.center().x() - outer.width() / 2, character.top() - outer.height());
    // Above the character when that fits: with the screen's top at 0, a character at 50 and a
    // balloon 100 high, y would be -50, so it goes below and the tail points up.
    tailDown_ = at.y() >= area.top();
    if (!tailDown_) {
        at.setY(character.bottom() + 1);
    }
    // The inner max keeps the clamp's bounds in order when the balloon is taller than the screen,
    // whose top then wins. QRect's bottom is inclusive, hence the + 1.
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
    // Near a screen edge the tail slides along the body towards the character, its 8-pixel half
    // base kept clear of the rounded corners.
    tailX_ = std::clamp(character.center().x() - at.x(), kRadius + 8, outer.width() - kRadius - 8);

    setFixedSize(outer);
    move(at);
    Reshape();
}

void WordBalloon::Reshape() {
    // Blended, the shape holds every pixel the smoothed outline touches; otherwise it cuts the
    // balloon out, and the paint inside it is opaque.
    QPainterPath shape = Outline();
    if (SelectionWatch::Compositor().Owned()) {
        // A 4-pixel stroke adds 2 pixels outside the path, enough for the outer half of the
        // 1.5-pixel pen and its smoothing.
        QPainterPathStroker stroker;
        stroker.setWidth(4);
        shape = shape.united(stroker.createStroke(shape));
    }
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

// At height 100 with the tail down, the body spans 1 to 85 and the tail 84 to 99; that overlap of
// one pixel makes the union a single outline with no line across the joint.
QPainterPath WordBalloon::Outline() const {
    const int bodyTop = tailDown_ ? 1 : kTail + 1;
    const QRectF body(1, bodyTop, width() - 2, height() - kTail - 2);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath tail;
    if (tailDown_) {
        tail.moveTo(tailX_ - 8, body.bottom() - 1);
        tail.lineTo(tailX_, height() - 1);
        tail.lineTo(tailX_ + 8, body.bottom() - 1);
    } else {
        tail.moveTo(tailX_ - 8, body.top() + 1);
        tail.lineTo(tailX_, 1);
        tail.lineTo(tailX_ + 8, body.top() + 1);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void WordBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!SelectionWatch::Compositor().Owned()) {
        // Nothing blends the window: what the smoothed outline leaves clear would show dark.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), kFill);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutline, 1.5));
    painter.setBrush(kFill);
    painter.drawPath(Outline());
    painter.setPen(kText);
    const QFontMetrics metrics(font());
    const int bodyTop = tailDown_ ? 1 : kTail + 1;
    // drawText takes the baseline, not the top of the row, so the ascent is added.
    int baseline = bodyTop + kPadding + metrics.ascent();
    for (int line = top_; line < top_ + rows_; ++line) {
        painter.drawText(1 + kPadding, baseline, LineText(line));
        baseline += metrics.lineSpacing();
    }
}

} // namespace engine
