// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameRenderer.h"

#include <QPainter>

#include <functional>

namespace characters {
namespace {

// Turns vector drawing code into a pair of images, and measures images. Whole frames and mouths
// both pass through here, differing only in their size and in the callback that paints them; the
// painter is already scaled by two, so callbacks work in single-size coordinates. OpaqueBounds
// stands apart and reads pixels of a finished image.
Drawn Supersampled(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage big(size * 2, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(2, 2);
    draw(painter);
    // Ends painting before the image is read below.
    painter.end();
    return {big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32),
            big.convertToFormat(QImage::Format_ARGB32)};
}

} // namespace

Drawn DrawFrame(const CharacterArt& art, const FrameState& frame) {
    return Supersampled(art.FrameSize(), [&](QPainter& p) { art.Draw(p, frame); });
}

QImage RenderFrame(const CharacterArt& art, const FrameState& frame) {
    return DrawFrame(art, frame).single;
}

Drawn DrawMouth(const CharacterArt& art, Mouth mouth) {
    return Supersampled(art.MouthSize(), [&](QPainter& p) { art.DrawMouthImage(p, mouth); });
}

QImage RenderMouth(const CharacterArt& art, Mouth mouth) {
    return DrawMouth(art, mouth).single;
}

QRect OpaqueBounds(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first pixel found sets all four sides. If none is found,
    // right stays at -1.
    int left = argb.width();
    int right = -1;
    int top = argb.height();
    int bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both corners are inclusive: a single pixel at (3, 5) gives a rectangle 1 wide and 1 high.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace characters
