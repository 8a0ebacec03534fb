#include "display/WordBalloon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>

namespace engine {
namespace {

constexpr int kTextWidth = 230;
constexpr int kPadding = 10;
constexpr int kTail = 14;
constexpr int kRadius = 10;
const QColor kFill(0xFF, 0xFB, 0xE8);
const QColor kOutline(0x7A, 0x66, 0x3C);
const QColor kText(0x22, 0x22, 0x22);

} // namespace

WordBalloon::WordBalloon()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont readable = font();
    readable.setPointSizeF(std::max(readable.pointSizeF(), 10.5));
    setFont(readable);
}

void WordBalloon::ShowSpoken(const std::u16string& text, std::size_t spokenEnd,
                             const QRect& character) {
    const QString fresh = QString::fromStdU16String(text);
    if (fresh != text_) {
        text_ = fresh;
        BreakLines();
        page_ = -1;
    }
    spokenEnd_ = static_cast<int>(std::min<std::size_t>(spokenEnd, text_.size()));
    const int page = PageOf(spokenEnd_);
    // Placed when it appears and when it pages on, not at every word, so that it holds still.
    if (page != page_ || !isVisible()) {
        page_ = page;
        Follow(character);
    }
    if (ShownText().isEmpty()) {
        hide();
        return;
    }
    show();
    update();
}

void WordBalloon::BreakLines() {
    lines_.clear();
    QString flat = text_;
    flat.replace(QChar(u'\n'), QChar::LineSeparator);
    flat.replace(QChar(u'\r'), QChar(u' '));
    flat.replace(QChar(u'\t'), QChar(u' '));
    QTextLayout layout(flat, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kTextWidth);
        lines_.push_back({line.textStart(), line.textStart() + line.textLength()});
    }
    layout.endLayout();
}

int WordBalloon::PageOf(int offset) const {
    // The page of the last character spoken.
    const int last = std::max(0, offset - 1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (last < lines_[i].end) {
            return static_cast<int>(i) / kLinesPerPage;
        }
    }
    return lines_.empty() ? 0 : static_cast<int>(lines_.size() - 1) / kLinesPerPage;
}

QString WordBalloon::LineText(int line) const {
    const Line& bounds = lines_[line];
    const int end = std::min(bounds.end, spokenEnd_);
    if (end <= bounds.begin) {
        return {};
    }
    QString text = text_.mid(bounds.begin, end - bounds.begin);
    text.replace(QChar(u'\n'), QChar(u' '));
    return text;
}

QString WordBalloon::ShownText() const {
    QStringList shown;
    const int first = std::max(0, page_) * kLinesPerPage;
    const int last = std::min<int>(first + kLinesPerPage, static_cast<int>(lines_.size()));
    for (int line = first; line < last; ++line) {
        shown << LineText(line).trimmed();
    }
    while (!shown.isEmpty() && shown.back().isEmpty()) {
        shown.removeLast();
    }
    return shown.join(u'\n');
}

void WordBalloon::Follow(const QRect& character) {
    const QFontMetrics metrics(font());
    int widest = 40;
    int lines = 0;
    const int first = std::max(0, page_) * kLinesPerPage;
    for (int line = first; line < std::min<int>(first + kLinesPerPage, lines_.size()); ++line) {
        QString text = text_.mid(lines_[line].begin, lines_[line].end - lines_[line].begin);
        widest = std::max(widest, metrics.horizontalAdvance(text.trimmed()));
        ++lines;
    }
    const QSize body(std::min(widest, kTextWidth) + 2 * kPadding,
                     std::max(1, lines) * metrics.lineSpacing() + 2 * kPadding);
    const QSize outer(body.width() + 2, body.height() + kTail + 2);

    const QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect(-32768, -32768, 65535, 65535);
    QPoint at(character.center().x() - outer.width() / 2, character.top() - outer.height());
    tailDown_ = at.y() >= area.top();
    if (!tailDown_) {
        at.setY(character.bottom() + 1);
    }
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
    tailX_ = std::clamp(character.center().x() - at.x(), kRadius + 8, outer.width() - kRadius - 8);

    setFixedSize(outer);
    move(at);
    setMask(QRegion(Outline().toFillPolygon().toPolygon()));
}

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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutline, 1.5));
    painter.setBrush(kFill);
    painter.drawPath(Outline());
    painter.setPen(kText);
    const QFontMetrics metrics(font());
    const int bodyTop = tailDown_ ? 1 : kTail + 1;
    int baseline = bodyTop + kPadding + metrics.ascent();
    const int first = std::max(0, page_) * kLinesPerPage;
    for (int line = first; line < std::min<int>(first + kLinesPerPage, lines_.size()); ++line) {
        painter.drawText(1 + kPadding, baseline, LineText(line).trimmed());
        baseline += metrics.lineSpacing();
    }
}

} // namespace engine
