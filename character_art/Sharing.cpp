// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sharing.h"

#include "FrameRenderer.h"
#include "MouthPlacement.h"
#include "SmallPng.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace characters {
namespace {

// Pictures are first sorted by a coarse copy of them, and only the nearest so compared.
constexpr int kCell = 8;
constexpr std::size_t kCandidates = 8;

struct Picture {
    QImage single;
    QImage twice;
    std::vector<float> coarse;
    int covered = 0;
    std::int64_t bytes = 0;
};

template <typename Work> void OnEveryCore(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back([&] {
            for (std::size_t at = next++; at < count; at = next++) {
                work(at);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

Picture Describe(const Drawn& drawn) {
    Picture picture{drawn.single.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                    drawn.twice.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                    {},
                    0,
                    0};
    const QImage& image = picture.single;
    const int columns = (image.width() + kCell - 1) / kCell;
    picture.coarse.assign(
        static_cast<std::size_t>(columns * ((image.height() + kCell - 1) / kCell) * 4), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            float* cell =
                &picture.coarse[static_cast<std::size_t>(((y / kCell) * columns + x / kCell) * 4)];
            cell[0] += qAlpha(row[x]);
            cell[1] += qRed(row[x]);
            cell[2] += qGreen(row[x]);
            cell[3] += qBlue(row[x]);
            picture.covered += qAlpha(row[x]) != 0;
        }
    }
    const QRect used = OpaqueBounds(drawn.twice);
    if (!used.isEmpty()) {
        const QRect single(used.topLeft() / 2, used.bottomRight() / 2);
        picture.bytes =
            EncodeSmallPng(drawn.single.copy(single)).size() +
            EncodeSmallPng(drawn.twice.copy(QRect(single.topLeft() * 2, single.size() * 2))).size();
    }
    return picture;
}

// The pixels in which `shown` differs from `beneath`.
int Differing(const QImage& shown, const QImage& beneath) {
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(beneath.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            count += a[x] != b[x];
        }
    }
    return count;
}

// The layer that, laid over `beneath`, gives back `shown` exactly, cropped to the changes: none
// when a pixel that changes is neither opaque in `shown` nor transparent in `beneath`.
std::optional<QImage> LayerOver(const QImage& shown, const QImage& beneath, QRect& changed) {
    QImage layer(shown.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    changed = QRect();
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(beneath.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (a[x] == b[x]) {
                continue;
            }
            if (qAlpha(a[x]) != 255 && qAlpha(b[x]) != 0) {
                return std::nullopt;
            }
            out[x] = a[x];
            changed |= QRect(x, y, 1, 1);
        }
    }
    return layer;
}

// The bytes of a layer over `beneath` at both scales, or none when it cannot give `shown` back.
std::optional<std::int64_t> LayerBytes(const Picture& shown, const Picture& beneath) {
    QRect single;
    QRect twice;
    const auto small = LayerOver(shown.single, beneath.single, single);
    const auto large = small ? LayerOver(shown.twice, beneath.twice, twice) : std::nullopt;
    if (!large) {
        return std::nullopt;
    }
    const QRect place = single.united(QRect(twice.topLeft() / 2, twice.bottomRight() / 2));
    return EncodeSmallPng(small->copy(place)).size() +
           EncodeSmallPng(large->copy(QRect(place.topLeft() * 2, place.size() * 2))).size();
}

float Distance(const Picture& a, const Picture& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.coarse.size(); ++i) {
        sum += (a.coarse[i] - b.coarse[i]) * (a.coarse[i] - b.coarse[i]);
    }
    return sum;
}

int Median(std::vector<int> values, double at = 0.5) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))];
}

} // namespace

Sharing MeasureSharing(const CharacterDesign& character) {
    std::vector<FrameState> states;
    for (const AnimationScript& script : character.animations) {
        for (const FrameState& state : Sample(script).frames) {
            states.push_back(script.speaking ? WithMouthOnPixel(*character.art, state) : state);
        }
    }
    std::vector<Drawn> drawn(states.size());
    OnEveryCore(states.size(),
                [&](std::size_t i) { drawn[i] = DrawFrame(*character.art, states[i]); });

    // The pictures in the order the frames first show them.
    std::vector<std::size_t> firsts;
    QHash<QByteArray, std::size_t> seen;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayView(drawn[i].single.constBits(), drawn[i].single.sizeInBytes()));
        hash.addData(QByteArrayView(drawn[i].twice.constBits(), drawn[i].twice.sizeInBytes()));
        if (!seen.contains(hash.result())) {
            seen.insert(hash.result(), i);
            firsts.push_back(i);
        }
    }
    std::vector<Picture> pictures(firsts.size());
    OnEveryCore(firsts.size(), [&](std::size_t i) { pictures[i] = Describe(drawn[firsts[i]]); });
    drawn.clear();

    std::vector<std::vector<std::size_t>> nearest(pictures.size());
    std::vector<int> differs(pictures.size(), 0);
    OnEveryCore(pictures.size(), [&](std::size_t i) {
        std::vector<std::pair<float, std::size_t>> order;
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            if (j != i) {
                order.emplace_back(Distance(pictures[i], pictures[j]), j);
            }
        }
        const std::size_t kept = std::min(kCandidates, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept),
                          order.end());
        differs[i] = pictures[i].single.width() * pictures[i].single.height();
        for (std::size_t k = 0; k < kept; ++k) {
            nearest[i].push_back(order[k].second);
            differs[i] = std::min(differs[i],
                                  Differing(pictures[i].single, pictures[order[k].second].single));
        }
    });

    Sharing sharing;
    sharing.frames = static_cast<int>(states.size());
    sharing.pictures = static_cast<int>(pictures.size());
    std::vector<int> covered;
    for (const Picture& picture : pictures) {
        covered.push_back(picture.covered);
        sharing.wholeBytes += picture.bytes;
    }
    sharing.covered = Median(covered);
    sharing.nearestDiffers = Median(differs);
    sharing.nearestDiffersTenth = Median(differs, 0.1);
    // Laid over a picture shown earlier and kept whole, as a writer going frame by frame could.
    std::vector<bool> whole(pictures.size(), true);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::int64_t best = pictures[i].bytes;
        for (const std::size_t j : nearest[i]) {
            if (j < i && whole[j]) {
                best = std::min(best, LayerBytes(pictures[i], pictures[j]).value_or(best));
            }
        }
        if (best < pictures[i].bytes) {
            whole[i] = false;
            ++sharing.laidOver;
            sharing.savedBytes += pictures[i].bytes - best;
        }
    }
    return sharing;
}

} // namespace characters
