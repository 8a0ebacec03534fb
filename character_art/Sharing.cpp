// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sharing.h"

#include "FrameRenderer.h"
#include "Layering.h"
#include "MouthPlacement.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <thread>

namespace characters {
namespace {

// Pictures are first sorted by a coarse copy of them, and only the nearest so compared.
constexpr int kCell = 8;
// Only this many pictures per picture are compared pixel by pixel. The count found is the smallest
// among those candidates, so a closer picture that ranks ninth in the coarse order would not be
// seen.
constexpr std::size_t kCandidates = 8;

// `single` is the 1× picture in a fixed 32-bit format. `coarse` holds four sums for each cell, row
// by row: alpha, red, green and blue. `covered` counts the pixels whose alpha is not zero.
struct Described {
    QImage single;
    std::vector<float> coarse;
    int covered = 0;
};

// Workers draw the next index from one shared counter, so a slow item does not hold up the rest
// and each index is handed out once. Calls of `work` overlap and finish in no fixed order, so
// `work` may write only to what belongs to its own index. The joins let callers capture locals by
// reference. `hardware_concurrency` may return 0, hence at least one thread.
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

Described Describe(const Drawn& drawn) {
    // With one 32-bit format the rows can be read as QRgb, and premultiplying turns fully
    // transparent pixels into zero, so a colour hidden under zero alpha never counts as a
    // difference.
    Described picture{drawn.single.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}, 0};
    const QImage& image = picture.single;
    // Rounded up so that a partial cell at the right edge gets its own column: a width of 150
    // gives (150 + 7) / 8 = 19 columns, the last one 6 pixels wide.
    const int columns = (image.width() + kCell - 1) / kCell;
    picture.coarse.assign(
        static_cast<std::size_t>(columns * ((image.height() + kCell - 1) / kCell) * 4), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // With 19 columns, pixel (20, 9) lies in cell column 2 of cell row 1, so its four sums
            // start at (1 * 19 + 2) * 4 = 84.
            float* cell =
                &picture.coarse[static_cast<std::size_t>(((y / kCell) * columns + x / kCell) * 4)];
            cell[0] += qAlpha(row[x]);
            cell[1] += qRed(row[x]);
            cell[2] += qGreen(row[x]);
            cell[3] += qBlue(row[x]);
            picture.covered += qAlpha(row[x]) != 0;
        }
    }
    return picture;
}

// The pixels in which `shown` differs from `beneath`.
int Differing(const QImage& shown, const QImage& beneath) {
    int count = 0;
    // The size of `shown` bounds both loops, so `beneath` must be at least as large and also hold
    // 32-bit pixels. A pixel counts once, however many of its channels differ.
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(beneath.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            count += a[x] != b[x];
        }
    }
    return count;
}

// The squared distance is enough, since it is only used to rank candidates. Both coarse copies
// must come from pictures of the same size.
float Distance(const Described& a, const Described& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.coarse.size(); ++i) {
        sum += (a.coarse[i] - b.coarse[i]) * (a.coarse[i] - b.coarse[i]);
    }
    return sum;
}

// Takes a copy, so sorting leaves the caller's order alone. `at` is the fraction of the way
// through the sorted values, with the index rounded down: of ten values, 0.5 gives index 4, the
// lower middle one, and 0.1 gives index 0. An empty list gives 0.
int Median(std::vector<int> values, double at = 0.5) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))];
}

} // namespace

// Samples and draws every frame, drops repeated pictures, finds how little each one differs from
// its nearest candidates, then lays them over one another to count bytes.
Sharing MeasureSharing(const CharacterDesign& character) {
    std::vector<FrameState> states;
    for (const AnimationScript& script : character.animations) {
        for (const FrameState& state : Sample(script).frames) {
            states.push_back(script.speaking ? WithMouthOnPixel(*character.art, state) : state);
        }
    }
    std::vector<Drawn> drawn(states.size());
    // `drawn` already has its full size, so the workers fill separate elements and the vector
    // never grows under them.
    OnEveryCore(states.size(),
                [&](std::size_t i) { drawn[i] = DrawFrame(*character.art, states[i]); });

    // The pictures in the order the frames first show them.
    std::vector<std::size_t> firsts;
    // The key covers both the 1× and the 2× image, so two frames share a picture only when they
    // match at both sizes.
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
    std::vector<Described> pictures(firsts.size());
    std::vector<Picture> cropped(firsts.size());
    // `firsts` holds indices into `drawn`, so this pass must finish before `drawn` is cleared.
    OnEveryCore(firsts.size(), [&](std::size_t i) {
        pictures[i] = Describe(drawn[firsts[i]]);
        cropped[i] = Cropped(drawn[firsts[i]]);
    });
    drawn.clear();

    std::vector<int> differs(pictures.size(), 0);
    OnEveryCore(pictures.size(), [&](std::size_t i) {
        std::vector<std::pair<float, std::size_t>> order;
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            if (j != i) {
                order.emplace_back(Distance(pictures[i], pictures[j]), j);
            }
        }
        const std::size_t kept = std::min(kCandidates, order.size());
        // Pairs sort by distance first and by index on a tie. Only the nearest `kept` need
        // ordering; the rest stay unsorted.
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept),
                          order.end());
        // Starts from the whole area, the largest possible count, which also remains the answer
        // when the character has a single picture.
        differs[i] = pictures[i].single.width() * pictures[i].single.height();
        for (std::size_t k = 0; k < kept; ++k) {
            differs[i] = std::min(differs[i],
                                  Differing(pictures[i].single, pictures[order[k].second].single));
        }
    });

    Sharing sharing;
    sharing.frames = static_cast<int>(states.size());
    sharing.pictures = static_cast<int>(pictures.size());
    std::vector<int> covered;
    for (const Described& picture : pictures) {
        covered.push_back(picture.covered);
    }
    sharing.covered = Median(covered);
    sharing.nearestDiffers = Median(differs);
    sharing.nearestDiffersTenth = Median(differs, 0.1);
    // Laid over a picture shown earlier and kept whole, as the character's writer lays them.
    Layering layering(character.art->FrameSize());
    // Unlike the passes above, this one runs in a single thread and in order of first appearance,
    // because a picture may only be laid over one shown before it.
    for (const Picture& picture : cropped) {
        const qsizetype whole = picture.png.size() + picture.png2x.size();
        sharing.wholeBytes += whole;
        // A picture without a layer adds to `wholeBytes` alone. If the two whole PNGs take 5000
        // bytes and the layer's two take 900 and 1800, then 2300 bytes are saved.
        if (const auto layer = layering.Lay(picture)) {
            ++sharing.laidOver;
            sharing.savedBytes += whole - layer->picture.png.size() - layer->picture.png2x.size();
        }
    }
    return sharing;
}

} // namespace characters
