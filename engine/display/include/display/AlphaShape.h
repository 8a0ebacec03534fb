// SPDX-License-Identifier: GPL-3.0-or-later
// A frame's alpha turned into what a shaped window can show: the pixels to paint and the 1-bit
// shape that cuts them out. On a composited desktop the window blends its pixels with what lies
// behind; without a compositor a pixel is either shown at its full colour or not at all, so
// partial alpha goes through an ordered dither: a 50 % fade shows half its pixels, none darker.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

namespace engine {

enum class AlphaMode {
    // A compositor blends the window: pixels keep their alpha, the shape holds every one seen.
    Blended,
    // No compositor: the shape holds a pixel with the chance of its alpha, at full colour.
    Dithered,
};

struct ShapedFrame {
    // Premultiplied ARGB; when dithered, every pixel in the shape is opaque.
    QImage pixels;
    // 1 bit a pixel, least significant bit first, rows padded to 32 bits: 1 where shown.
    QImage mask;
    // The smallest rectangle holding the shape; empty when nothing is shown.
    QRect bounds;
};

// `frame` (any format) as `mode` shows it.
ShapedFrame ShapeFrame(const QImage& frame, AlphaMode mode);

// `mask` at `size` (the window's own pixels where the mask holds its device's): a pixel is shown
// when any of the mask's pixels it covers is.
QImage CoveringMask(const QImage& mask, QSize size);

// The shown pixels of a mask as rectangles banded row by row, equal rows merged.
QRegion MaskRegion(const QImage& mask);

} // namespace engine
