// SPDX-License-Identifier: GPL-3.0-or-later
// A mouth image laid on a speaking frame, where the engine lays it, must look like the face
// drawn with that mouth: same place, same size, and the closed mouth beneath fully hidden.
#include "CharacterDesign.h"
#include "FrameRenderer.h"
#include "MouthPlacement.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace characters {
namespace {

// Lays each mouth image on sampled speaking frames and compares the result with the same frame
// drawn with that mouth. The head is first nudged by WithMouthOnPixel, because an image can be
// laid only on whole pixels; a second test checks that nudge by itself. Both tests run for each
// character that a Maker builds.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b, QRect area) {
    Difference d;
    long total = 0;
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int channel : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
                d.largest = std::max(d.largest, channel);
                total += channel;
                ++count;
            }
        }
    }
    // The mean is per channel, four to a pixel; an empty area gives 0 instead of a division by
    // zero.
    d.mean = count ? static_cast<double>(total) / count : 0;
    return d;
}

struct Maker {
    const char* name;
    CharacterDesign (*make)();
};

// GoogleTest finds this by overload and prints the name in place of the struct's raw bytes.
void PrintTo(const Maker& maker, std::ostream* out) {
    *out << maker.name;
}

class MouthFit : public testing::TestWithParam<Maker> {};

TEST_P(MouthFit, MouthImagesSitOnEverySpeakingFrame) {
    const CharacterDesign character = GetParam().make();
    const CharacterArt& art = *character.art;
    const AnimationScript* speak = character.Find(character.states.speaking);
    ASSERT_NE(speak, nullptr);
    ASSERT_TRUE(speak->speaking);
    const SampledAnimation sampled = Sample(*speak);
    // Every third frame is enough to cover the motion, as each one is rendered again for every
    // mouth shape.
    for (std::size_t i = 0; i < sampled.frames.size(); i += 3) {
        const FrameState frame = WithMouthOnPixel(art, sampled.frames[i]);
        const QImage face = RenderFrame(art, frame);
        const QPoint at = MouthOffset(art, frame);
        // Three pixels more on each side, so that remains of the mouth beneath, sticking out past
        // the image, are compared too.
        const QRect area = QRect(at, art.MouthSize()).adjusted(-3, -3, 3, 3);
        for (int m = 0; m < charfile::kMouthShapeCount; ++m) {
            const Mouth mouth = static_cast<Mouth>(m);
            QImage laid = face;
            QPainter painter(&laid);
            painter.drawImage(at, RenderMouth(art, mouth));
            painter.end();
            FrameState drawn = frame;
            // Only the mouth changes; the nudged head stays, or the two pictures would not line
            // up.
            drawn.pose.mouth = mouth;
            const Difference d = Compare(laid, RenderFrame(art, drawn), area);
            EXPECT_LE(d.largest, 48) << character.name << " frame " << i << " mouth " << m;
            EXPECT_LE(d.mean, 1.5) << character.name << " frame " << i << " mouth " << m;
        }
    }
}

TEST_P(MouthFit, NudgingPutsTheMouthOnWholePixels) {
    const CharacterDesign character = GetParam().make();
    const CharacterArt& art = *character.art;
    const SampledAnimation sampled = Sample(*character.Find(character.states.speaking));
    for (const FrameState& raw : sampled.frames) {
        const FrameState frame = WithMouthOnPixel(art, raw);
        // The centre alone need not be whole: with a width of 25 it lies 12.5 from the corner, so
        // a centre at 60.5 gives a corner at 48.
        const QPointF corner = art.MouthCentre(frame) - QPointF(art.MouthSize().width() / 2.0,
                                                                art.MouthSize().height() / 2.0);
        EXPECT_NEAR(corner.x(), std::round(corner.x()), 1e-6);
        EXPECT_NEAR(corner.y(), std::round(corner.y()), 1e-6);
        // A nudge, not a move.
        EXPECT_LE(std::abs(frame.pose.headX - raw.pose.headX), 1.0);
        EXPECT_LE(std::abs(frame.pose.headY - raw.pose.headY), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, MouthFit,
                         testing::Values(Maker{"Genie", &MakeGenie}, Maker{"Robot", &MakeRobot}),
                         [](const testing::TestParamInfo<Maker>& info) { return info.param.name; });

} // namespace
} // namespace characters
