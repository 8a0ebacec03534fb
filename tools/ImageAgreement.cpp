// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageAgreement.h"

#include <cstdlib>

namespace tools {

// Averages each 2×2 block of the larger image against one pixel of the smaller and returns the
// mean difference as a share of full scale. Rows 2y and 2y+1 are read unchecked, so `twice` must
// have at least double the width and height.
double Disagreement(const QImage& single, const QImage& twice) {
    const QImage one = single.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage two = twice.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    long long difference = 0;
    long long covered = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* upper = reinterpret_cast<const QRgb*>(two.constScanLine(2 * y));
        const auto* lower = reinterpret_cast<const QRgb*>(two.constScanLine(2 * y + 1));
        for (int x = 0; x < one.width(); ++x) {
            const QRgb block[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            int channels[4] = {};
            for (const QRgb pixel : block) {
                channels[0] += qAlpha(pixel);
                channels[1] += qRed(pixel);
                channels[2] += qGreen(pixel);
                channels[3] += qBlue(pixel);
            }
            // Pixels clear in both images are left out, so a wide empty margin cannot dilute the
            // difference.
            if (channels[0] == 0 && qAlpha(row[x]) == 0) {
                continue;
            }
            ++covered;
            // In quarters of a level: the block's sums against four times the pixel.
            difference += std::abs(channels[0] - 4 * qAlpha(row[x])) +
                          std::abs(channels[1] - 4 * qRed(row[x])) +
                          std::abs(channels[2] - 4 * qGreen(row[x])) +
                          std::abs(channels[3] - 4 * qBlue(row[x]));
        }
    }
    // Four channels, four block pixels, 255 levels: opaque white against clear gives 4 × 1020 /
    // 4080 = 1. Two wholly clear images give 0.
    return covered == 0 ? 0 : static_cast<double>(difference) / (covered * 4 * 4 * 255.0);
}

} // namespace tools
