// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/AlphaShape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The 8x8 ordered-dither matrix: thresholds spread so that any alpha shows an even pattern.
constexpr std::array<std::array<int, 8>, 8> kBayer{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// Shown when alpha is above it: 2..254, so full alpha always shows and none never does.
constexpr int Threshold(int x, int y) {
    // The matrix repeats every 8 pixels both ways. At x 1, y 0 the entry 32 gives 130, so alpha
    // 130 is hidden there and 131 is shown.
    return kBayer[static_cast<std::size_t>(y & 7)][static_cast<std::size_t>(x & 7)] * 4 + 2;
}

// The colour of a premultiplied pixel at full alpha.
QRgb Opaque(QRgb premultiplied) {
    const int alpha = qAlpha(premultiplied);
    // Full alpha needs no change, and zero alpha would divide by zero below.
    if (alpha == 255 || alpha == 0) {
        return premultiplied | 0xFF000000u;
    }
    const auto lift = [alpha](int channel) {
        // Undoes the premultiplying, rounded to nearest: channel 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The cap holds a channel that is larger than its alpha.
        return std::min(255, (channel * 255 + alpha / 2) / alpha);
    };
    return qRgba(lift(qRed(premultiplied)), lift(qGreen(premultiplied)), lift(qBlue(premultiplied)),
                 255);
}

bool Shown(const uchar* row, int x) {
    // The lowest bit is the leftmost pixel, as in Format_MonoLSB: x 10 is bit 2 of byte 1.
    return (row[x >> 3] >> (x & 7)) & 1;
}

// The shown runs of one mask row, as [left, right) pairs.
void RowRuns(const uchar* row, int width, std::vector<int>& runs) {
    runs.clear();
    int x = 0;
    while (x < width) {
        while (x < width && !Shown(row, x)) {
            ++x;
        }
        if (x == width) {
            break;
        }
        runs.push_back(x);
        while (x < width && Shown(row, x)) {
            ++x;
        }
        // Also closes a run that reaches the edge, so the list always has an even length. Five
        // pixels with 1, 2 and 4 shown give 1, 3, 4, 5.
        runs.push_back(x);
    }
}

} // namespace

// Makes a frame's pixels, the one-bit mask of those shown, and the bounds of the mask. Dithered
// mode decides each pixel by its threshold and makes the shown ones opaque; otherwise any pixel
// with some alpha is in the mask and keeps its colour and alpha.
ShapedFrame ShapeFrame(const QImage& frame, AlphaMode mode) {
    ShapedFrame shaped;
    shaped.pixels = frame.format() == QImage::Format_ARGB32_Premultiplied
                        ? frame
                        : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = shaped.pixels.width();
    const int height = shaped.pixels.height();
    shaped.mask = QImage(width, height, QImage::Format_MonoLSB);
    shaped.mask.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    // A new QImage holds uninitialised bits, and the loop only ever sets them.
    shaped.mask.fill(0);
    // Bounds start inside out, so the first shown pixel sets all four; right stays -1 if there is
    // none.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    const bool dithered = mode == AlphaMode::Dithered;
    for (int y = 0; y < height; ++y) {
        // The writable scanLine detaches pixels shared with the caller's frame, so that frame is
        // left unchanged.
        auto* pixels = reinterpret_cast<QRgb*>(shaped.pixels.scanLine(y));
        uchar* bits = shaped.mask.scanLine(y);
        bool any = false;
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(pixels[x]);
            if (alpha == 0 || (dithered && alpha <= Threshold(x, y))) {
                // A pixel hidden by the dither keeps its old colour and alpha in pixels; only the
                // mask tells that it is hidden.
                continue;
            }
            bits[x >> 3] = static_cast<uchar>(bits[x >> 3] | (1u << (x & 7)));
            if (dithered) {
                pixels[x] = Opaque(pixels[x]);
            }
            left = std::min(left, x);
            right = std::max(right, x);
            any = true;
        }
        if (any) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right >= 0) {
        // The corners are inclusive, as left, top, right and bottom are. With nothing shown the
        // bounds stay as ShapedFrame made them.
        shaped.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return shaped;
}

// Scales a mask so that a target pixel is shown if any source pixel under it is, which keeps thin
// lines that sampling single pixels could lose.
QImage CoveringMask(const QImage& mask, QSize size) {
    if (mask.size() == size) {
        return mask;
    }
    QImage covering(size, QImage::Format_MonoLSB);
    covering.setColorTable(mask.colorTable());
    covering.fill(0);
    // Source pixels per target pixel; the 1 avoids a division by zero for an empty size.
    const double sx = static_cast<double>(mask.width()) / std::max(1, size.width());
    const double sy = static_cast<double>(mask.height()) / std::max(1, size.height());
    for (int y = 0; y < size.height(); ++y) {
        const int top = static_cast<int>(y * sy);
        const int bottom =
            std::max(top + 1, std::min(mask.height(), static_cast<int>((y + 1) * sy)));
        uchar* bits = covering.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int left = static_cast<int>(x * sx);
            // From 10 pixels to 4 the step is 2.5, so target 1 covers source 2 to 4. When
            // enlarging, a span may round to nothing, so it is widened to one pixel.
            const int right =
                std::max(left + 1, std::min(mask.width(), static_cast<int>((x + 1) * sx)));
            bool any = false;
            for (int my = top; my < bottom && !any; ++my) {
                for (int mx = left; mx < right && !any; ++mx) {
                    any = Shown(mask.constScanLine(my), mx);
                }
            }
            if (any) {
                bits[x >> 3] = static_cast<uchar>(bits[x >> 3] | (1u << (x & 7)));
            }
        }
    }
    return covering;
}

// Turns the mask into a region of bands: rectangles that share a top share a bottom too, and they
// run from top to bottom, then left to right. setRects relies on that order and does not sort them
// itself.
QRegion MaskRegion(const QImage& mask) {
    const int width = mask.width();
    std::vector<QRect> rects;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    std::size_t bandStart = 0;
    for (int y = 0; y < mask.height(); ++y) {
        RowRuns(mask.constScanLine(y), width, runs);
        // A row like the band above it makes that band taller: fewer rectangles, same banding.
        if (!runs.empty() && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
            continue;
        }
        // A blank row comes here too and empties bandRuns, so an equal row after a gap starts a
        // new band instead of stretching the old one across it.
        bandStart = rects.size();
        bandRuns = runs;
        for (std::size_t i = 0; i < runs.size(); i += 2) {
            // Runs end one past their last pixel, but QRect's corner is inclusive: the run 2, 5
            // becomes columns 2 to 4.
            rects.emplace_back(QPoint(runs[i], y), QPoint(runs[i + 1] - 1, y));
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace engine
