// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layering.h"

#include "SmallPng.h"

#include <QRect>

#include <algorithm>

namespace characters {
namespace {

// Pictures are compared first by a copy in cells of this many pixels, and only the nearest
// so found pixel by pixel.
constexpr int kCell = 8;
constexpr std::size_t kCandidates = 8;

// The pixel of `image`, placed at `place`, at (x, y) of the frame: clear outside it.
QRgb At(const QImage& image, QPoint place, int x, int y) {
    const int ix = x - place.x();
    const int iy = y - place.y();
    if (ix < 0 || iy < 0 || ix >= image.width() || iy >= image.height()) {
        return 0;
    }
    return reinterpret_cast<const QRgb*>(image.constScanLine(iy))[ix];
}

// The image over the frame's `span` that, drawn over `beneath` (source over), gives back `shown`
// exactly, and where they differ (`changed`, in the frame); none when a pixel that changes is
// neither opaque in `shown` nor clear in `beneath`, which no layer gives back. It holds `shown`
// wherever that is exact, so that its 1× and 2× images show the same; elsewhere it is clear.
struct Difference {
    QImage layer;
    QRect span;
    QRect changed;
};

std::optional<Difference> Differ(const QImage& shown, QPoint shownAt, const QImage& beneath,
                                 QPoint beneathAt) {
    Difference d;
    d.span = QRect(shownAt, shown.size()).united(QRect(beneathAt, beneath.size()));
    d.layer = QImage(d.span.size(), QImage::Format_ARGB32_Premultiplied);
    d.layer.fill(Qt::transparent);
    for (int y = d.span.top(); y <= d.span.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(d.layer.scanLine(y - d.span.top()));
        for (int x = d.span.left(); x <= d.span.right(); ++x) {
            const QRgb a = At(shown, shownAt, x, y);
            const QRgb b = At(beneath, beneathAt, x, y);
            if (qAlpha(a) == 255 || qAlpha(b) == 0) {
                out[x - d.span.left()] = a;
            } else if (a != b) {
                return std::nullopt;
            }
            if (a != b) {
                d.changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return d;
}

// `shown` as a layer over `beneath` at both scales, or none.
std::optional<Picture> Over(const Picture& shown, const Picture& beneath) {
    const auto single = Differ(shown.single, shown.place, beneath.single, beneath.place);
    const auto twice = single
                           ? Differ(shown.twice, shown.place * 2, beneath.twice, beneath.place * 2)
                           : std::nullopt;
    if (!twice) {
        return std::nullopt;
    }
    // One rectangle for both scales: what changes at 1×, and at 2× halved.
    const QRect& large = twice->changed;
    const QRect place =
        large.isEmpty()
            ? single->changed
            : single->changed.united(QRect(QPoint(large.left() / 2, large.top() / 2),
                                           QPoint(large.right() / 2, large.bottom() / 2)));
    if (place.isEmpty()) {
        return std::nullopt;
    }
    Picture layer;
    layer.place = place.topLeft();
    layer.single = single->layer.copy(place.translated(-single->span.topLeft()));
    layer.twice = twice->layer.copy(
        QRect(place.topLeft() * 2, place.size() * 2).translated(-twice->span.topLeft()));
    layer.png = EncodeSmallPng(layer.single);
    layer.png2x = EncodeSmallPng(layer.twice);
    return layer;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return sum;
}

} // namespace

Picture Cropped(const Drawn& frame) {
    const QRect twice = OpaqueBounds(frame.twice);
    if (twice.isEmpty()) {
        return {};
    }
    const QRect used = OpaqueBounds(frame.single)
                           .united(QRect(QPoint(twice.left() / 2, twice.top() / 2),
                                         QPoint(twice.right() / 2, twice.bottom() / 2)));
    const QImage single = frame.single.copy(used);
    const QImage doubled = frame.twice.copy(QRect(used.topLeft() * 2, used.size() * 2));
    return {single.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            doubled.convertToFormat(QImage::Format_ARGB32_Premultiplied), used.topLeft(),
            EncodeSmallPng(single), EncodeSmallPng(doubled)};
}

std::vector<float> Layering::Coarse(const Picture& picture) const {
    const int columns = (frame_.width() + kCell - 1) / kCell;
    const int rows = (frame_.height() + kCell - 1) / kCell;
    std::vector<float> cells(static_cast<std::size_t>(columns * rows * 4), 0);
    const QImage& image = picture.single;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int fx = std::clamp(x + picture.place.x(), 0, frame_.width() - 1);
            const int fy = std::clamp(y + picture.place.y(), 0, frame_.height() - 1);
            float* cell =
                &cells[static_cast<std::size_t>(((fy / kCell) * columns + fx / kCell) * 4)];
            cell[0] += qAlpha(row[x]);
            cell[1] += qRed(row[x]);
            cell[2] += qGreen(row[x]);
            cell[3] += qBlue(row[x]);
        }
    }
    return cells;
}

std::optional<Layer> Layering::Lay(const Picture& picture) {
    std::vector<float> coarse = Coarse(picture);
    std::vector<std::pair<float, int>> order;
    for (std::size_t i = 0; i < whole_.size(); ++i) {
        order.emplace_back(Distance(coarse, coarse_[i]), static_cast<int>(i));
    }
    const std::size_t kept = std::min(kCandidates, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept),
                      order.end());
    std::optional<Layer> best;
    qsizetype bytes = picture.png.size() + picture.png2x.size();
    for (std::size_t k = 0; k < kept; ++k) {
        auto layer = Over(picture, whole_[static_cast<std::size_t>(order[k].second)]);
        if (layer && layer->png.size() + layer->png2x.size() < bytes) {
            bytes = layer->png.size() + layer->png2x.size();
            best = Layer{order[k].second, std::move(*layer)};
        }
    }
    if (!best) {
        whole_.push_back(picture);
        coarse_.push_back(std::move(coarse));
    }
    return best;
}

} // namespace characters
