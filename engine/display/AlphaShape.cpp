#include "display/AlphaShape.h"

#include <vector>

namespace engine {
namespace {

// A pixel with at least half its alpha has the top bit of its 32-bit value set, so four
// pixels are tested at once by OR (any opaque) and AND (all opaque).
constexpr QRgb kOpaqueBit = 0x80000000u;

int SkipClear(const QRgb* row, int x, int width) {
    while (x + 4 <= width && ((row[x] | row[x + 1] | row[x + 2] | row[x + 3]) & kOpaqueBit) == 0) {
        x += 4;
    }
    while (x < width && (row[x] & kOpaqueBit) == 0) {
        ++x;
    }
    return x;
}

int SkipOpaque(const QRgb* row, int x, int width) {
    while (x + 4 <= width && (row[x] & row[x + 1] & row[x + 2] & row[x + 3] & kOpaqueBit) != 0) {
        x += 4;
    }
    while (x < width && (row[x] & kOpaqueBit) != 0) {
        ++x;
    }
    return x;
}

// The opaque runs of one row, as [left, right) pairs.
void RowRuns(const QRgb* row, int width, std::vector<int>& runs) {
    runs.clear();
    for (int x = SkipClear(row, 0, width); x < width; x = SkipClear(row, x, width)) {
        runs.push_back(x);
        x = SkipOpaque(row, x, width);
        runs.push_back(x);
    }
}

} // namespace

QRegion AlphaShape(const QImage& image) {
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied ||
                                image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = argb.width();
    std::vector<QRect> rects;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    std::size_t bandStart = 0;
    for (int y = 0; y < argb.height(); ++y) {
        RowRuns(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), width, runs);
        // A row like the band above it makes that band taller: fewer rectangles, same banding.
        if (!runs.empty() && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
            continue;
        }
        bandStart = rects.size();
        bandRuns = runs;
        for (std::size_t i = 0; i < runs.size(); i += 2) {
            rects.emplace_back(QPoint(runs[i], y), QPoint(runs[i + 1] - 1, y));
        }
    }
    QRegion shape;
    shape.setRects(rects.data(), static_cast<int>(rects.size()));
    return shape;
}

} // namespace engine
