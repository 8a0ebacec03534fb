// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include "AppIconSvg.h"
#include "GenieArt.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace characters {
namespace {

// Draws the face once through DrawFace and delivers it in three ways: as a full-colour image of a
// given side, as SVG through a recording canvas, and as a small indexed image. For the last, the
// face is painted large, scaled down, and its own pixels choose the palette to which each of them
// is then matched.
constexpr int kSide = 32;
constexpr int kColours = 16;

// Squared distance with green weighing most, then red, then blue. The largest value, 9 * 255 * 255
// = 585225, fits an int easily.
int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int l = qBlue(a) - qBlue(b);
    return 3 * r * r + 4 * g * g + 2 * l * l;
}

// Fifteen colours for the opaque pixels, by a few rounds of k-means from spread-out seeds;
// entry 0 stays transparent.
QList<QRgb> Palette(const QImage& image) {
    // Only pixels at least half opaque count; the image must have one, as the first seeds the
    // palette.
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) >= 128) {
                pixels.push_back(p);
            }
        }
    }
    std::vector<QRgb> centres;
    centres.push_back(pixels.front());
    // Each new seed is the pixel farthest from its nearest centre, so that rare but distinct
    // colours get a place.
    while (static_cast<int>(centres.size()) < kColours - 1) {
        QRgb farthest = pixels.front();
        // Below any distance, so that a pixel is still picked when all of them coincide with
        // centres; seeds then repeat.
        int best = -1;
        for (QRgb p : pixels) {
            int nearest = INT32_MAX;
            for (QRgb c : centres) {
                nearest = std::min(nearest, Distance(p, c));
            }
            if (nearest > best) {
                best = nearest;
                farthest = p;
            }
        }
        centres.push_back(farthest);
    }
    for (int round = 0; round < 12; ++round) {
        std::vector<std::array<long, 4>> sums(centres.size(), {0, 0, 0, 0});
        for (QRgb p : pixels) {
            std::size_t k = 0;
            for (std::size_t c = 1; c < centres.size(); ++c) {
                if (Distance(p, centres[c]) < Distance(p, centres[k])) {
                    k = c;
                }
            }
            sums[k][0] += qRed(p);
            sums[k][1] += qGreen(p);
            sums[k][2] += qBlue(p);
            sums[k][3] += 1;
        }
        for (std::size_t c = 0; c < centres.size(); ++c) {
            // A centre that drew no pixels, such as a repeated seed, stays where it is; dividing
            // would be by zero.
            if (sums[c][3] > 0) {
                centres[c] =
                    qRgb(sums[c][0] / sums[c][3], sums[c][1] / sums[c][3], sums[c][2] / sums[c][3]);
            }
        }
    }
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (QRgb c : centres) {
        table.append(c);
    }
    return table;
}

// Genie's head, turban to chin, smiling, on a square of `side`.
void DrawFace(QPainter& p, double side) {
    const GenieArt art;
    FrameState rest;
    rest.pose = art.Rest();
    rest.pose.smile = 0.9;
    rest.pose.squint = 0.25;
    // The part of the drawing that fills the icon, from (58, 29) to (118, 89). At side 256 one
    // drawing unit becomes about 4.27 pixels.
    const QRectF head(88 - 30, 29, 60, 60);
    p.setRenderHints(QPainter::Antialiasing);
    p.scale(side / head.width(), side / head.height());
    // Set after the scale but applied to points before it, so (58, 29) lands on the icon's corner.
    p.translate(-head.topLeft());
    art.Draw(p, rest);
}

} // namespace

QImage AppIconAt(int side) {
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    DrawFace(p, side);
    // The painter must let go of the image before it is converted.
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

Expected<QByteArray> AppIconSvg() {
    constexpr int kUnits = 256;
    SvgCanvas canvas(QSize(kUnits, kUnits),
                     QStringLiteral("SPDX-License-Identifier: GPL-3.0-or-later"));
    QPainter p(&canvas);
    DrawFace(p, kUnits);
    p.end();
    return canvas.Svg();
}

QImage AppIcon() {
    // Drawn large and scaled down, for the few colours to be the face's own.
    constexpr int kZoom = 8;
    QImage big(kSide * kZoom, kSide * kZoom, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    DrawFace(p, big.width());
    p.end();
    const QImage small = big.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    const QList<QRgb> table = Palette(small);
    QImage icon(kSide, kSide, QImage::Format_Indexed8);
    icon.setColorTable(table);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const QRgb p = small.pixel(x, y);
            int index = 0;
            // The same threshold as in Palette; fainter edge pixels keep index 0 and vanish.
            if (qAlpha(p) >= 128) {
                // The search starts at 1: Distance ignores alpha, so black would otherwise match
                // the transparent entry exactly.
                index = 1;
                for (int c = 2; c < table.size(); ++c) {
                    if (Distance(p, table[c]) < Distance(p, table[index])) {
                        index = c;
                    }
                }
            }
            // In an indexed image setPixel takes a place in the colour table, not a colour.
            icon.setPixel(x, y, static_cast<uint>(index));
        }
    }
    return icon;
}

} // namespace characters
