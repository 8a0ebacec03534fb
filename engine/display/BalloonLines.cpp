// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BalloonLines.h"

#include <QTextLayout>

#include <algorithm>

namespace engine {
namespace {

// Far more than a line holds, so that a piece ends well past the lines taken from it.
constexpr qsizetype kPiece = 512;
// A line asked for this far past the last one laid out starts the layout afresh.
constexpr qsizetype kJump = 4 * kPiece;
// How far before the line asked for a fresh layout begins: room for the lines shown above it.
constexpr qsizetype kLeadIn = 2 * kPiece;

bool IsBlank(QChar c) {
    return c.isSpace() || c == QChar::LineSeparator;
}

} // namespace

BalloonLines::BalloonLines(const QFont& font, int width) : font_(font), width_(width) {}

void BalloonLines::SetText(QString text) {
    text_ = std::move(text);
    start_ = 0;
    lines_.clear();
}

int BalloonLines::Holding(qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, std::max<qsizetype>(0, text_.size() - 1));
    const qsizetype laidEnd = lines_.empty() ? start_ : lines_.back().end;
    if (offset < start_ || offset - laidEnd > kJump) {
        StartNear(offset);
    }
    while (!text_.isEmpty() && (lines_.empty() || lines_.back().end <= offset)) {
        LayOutPiece();
    }
    const auto holding =
        std::upper_bound(lines_.begin(), lines_.end(), offset,
                         [](qsizetype at, const Line& line) { return at < line.end; });
    return static_cast<int>(
        std::min(holding - lines_.begin(), static_cast<std::ptrdiff_t>(lines_.size()) - 1));
}

int BalloonLines::LayOutUpTo(int count) {
    while (static_cast<int>(lines_.size()) < count &&
           (lines_.empty() ? start_ : lines_.back().end) < text_.size()) {
        LayOutPiece();
    }
    return static_cast<int>(lines_.size());
}

void BalloonLines::StartNear(qsizetype offset) {
    // A line begins at a word where there is one; inside a long word, anywhere.
    qsizetype start = std::max<qsizetype>(0, offset - kLeadIn);
    const qsizetype blank =
        std::find_if(text_.cbegin() + start, text_.cbegin() + offset, IsBlank) - text_.cbegin();
    if (start > 0 && blank < offset) {
        start = blank + 1;
    }
    if (start > 0 && text_[start].isLowSurrogate()) {
        ++start;
    }
    start_ = start;
    lines_.clear();
}

void BalloonLines::LayOutPiece() {
    const qsizetype begin = lines_.empty() ? start_ : lines_.back().end;
    qsizetype end = std::min(text_.size(), begin + kPiece);
    if (end < text_.size() && text_[end - 1].isHighSurrogate()) {
        --end;
    }
    const bool last = end == text_.size();
    QString piece = text_.mid(begin, end - begin);
    piece.replace(QChar(u'\n'), QChar::LineSeparator);
    piece.replace(QChar(u'\r'), QChar(u' '));
    piece.replace(QChar(u'\t'), QChar(u' '));

    QTextLayout layout(piece, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    bool took = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        const qsizetype lineEnd = line.textStart() + line.textLength();
        // The line that reaches the piece's end may be cut short by it: the next piece lays
        // it out whole. A line as long as the whole piece is taken as it is.
        if (line.textLength() <= 0 || (lineEnd >= piece.size() && !last && took)) {
            break;
        }
        qsizetype wordsEnd = begin + lineEnd;
        while (wordsEnd > begin + line.textStart() && IsBlank(text_[wordsEnd - 1])) {
            --wordsEnd;
        }
        lines_.push_back({begin + line.textStart(), begin + lineEnd, wordsEnd});
        took = true;
    }
    layout.endLayout();
    if (!took) {
        // Nothing to lay out but blanks the layout gives no line to: one line of them.
        lines_.push_back({begin, end, begin});
    }
}

} // namespace engine
