// SPDX-License-Identifier: GPL-3.0-or-later
// A frame's alpha as the window shows it, blended by a compositor or dithered into its shape,
// the cache of what the window keeps per frame, and which frames draw the same picture.
#include "display/AlphaShape.h"
#include "display/FrameCache.h"
#include "display/FramePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Turns small painted images into masks and pixels with ShapeFrame and compares them with counts
// and regions worked out one pixel at a time. Filled makes the input, while Shown reads one mask
// bit and is the base of the two helpers that count pixels or collect them into a region. The
// cache and picture tests use bare frames without image data, because what matters there is which
// frame object is passed and which layers it lists.
QImage Filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The mask holds one bit a pixel, lowest bit first: x = 10 is bit 2 of byte 1, as 10 >> 3 is 1 and
// 10 & 7 is 2.
bool Shown(const QImage& mask, int x, int y) {
    return (mask.constScanLine(y)[x >> 3] >> (x & 7)) & 1;
}

int ShownCount(const QImage& mask, const QRect& area) {
    int shown = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            shown += Shown(mask, x, y);
        }
    }
    return shown;
}

// The mask's pixels one by one, as rectangles of one pixel.
QRegion PixelByPixel(const QImage& mask) {
    // Slow, but it owes nothing to MaskRegion and so can serve as the reference for it.
    QRegion region;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (Shown(mask, x, y)) {
                region += QRect(x, y, 1, 1);
            }
        }
    }
    return region;
}

TEST(ShapeFrame, BlendedKeepsEveryPixelSeenWithItsAlpha) {
    QImage image = Filled(12, 6, Qt::transparent);
    image.setPixelColor(3, 1, QColor(200, 100, 0, 1));
    image.setPixelColor(9, 4, QColor(10, 20, 30, 255));
    image.setPixelColor(5, 2, QColor(0, 0, 255, 128));
    const engine::ShapedFrame shaped = engine::ShapeFrame(image, engine::AlphaMode::Blended);
    EXPECT_EQ(PixelByPixel(shaped.mask),
              QRegion(3, 1, 1, 1) + QRegion(9, 4, 1, 1) + QRegion(5, 2, 1, 1))
        << "the faintest pixel is in the shape, the clear ones are not";
    // A QRect made from two points includes both, so this one is 7 pixels wide and 4 high and just
    // encloses the three painted pixels.
    EXPECT_EQ(shaped.bounds, QRect(QPoint(3, 1), QPoint(9, 4)));
    EXPECT_EQ(shaped.pixels.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shaped.pixels, image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << "the compositor blends the pixels as they are";
}

TEST(ShapeFrame, DitheredShowsPartialAlphaAsAShareOfPixelsAtFullColourNeverDarker) {
    struct Case {
        int alpha;
        // Of each 8x8 tile, the pixels shown.
        int shownOf64;
    };
    // The share follows alpha: 64 of 255 is about a quarter and shows 16 of 64 pixels. The ends
    // are checked closely, as alpha 1 shows none, 3 shows one, 254 still leaves one out and 255
    // fills the tile.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 1}, Case{64, 16}, Case{128, 32},
                          Case{192, 48}, Case{254, 63}, Case{255, 64}}) {
        SCOPED_TRACE(c.alpha);
        const QImage image = Filled(16, 16, QColor(200, 120, 40, c.alpha));
        const engine::ShapedFrame shaped = engine::ShapeFrame(image, engine::AlphaMode::Dithered);
        // Two tiles at different places must give the same count, so the pattern does not depend
        // on where in the image a tile lies.
        for (const QRect tile : {QRect(0, 0, 8, 8), QRect(8, 8, 8, 8)}) {
            EXPECT_EQ(ShownCount(shaped.mask, tile), c.shownOf64);
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Pixels outside the mask are not seen, so their colour does not matter. At alpha
                // 0 this skips the whole image as long as the counts above hold, and the division
                // by alpha is not reached.
                if (!Shown(shaped.mask, x, y)) {
                    continue;
                }
                const QColor shown = shaped.pixels.pixelColor(x, y);
                ASSERT_EQ(shown.alpha(), 255) << x << "," << y;
                // The colour the art has, lifted out of its premultiplied form (which holds
                // little of it at a low alpha).
                const int near = std::max(2, 256 / c.alpha);
                // At alpha 3 a red of 200 is stored as 200 * 3 / 255, about 2, which lifts back to
                // 170. That is 30 off and within the 85 allowed; at alpha 128 the allowance is
                // down to 2.
                EXPECT_NEAR(shown.red(), 200, near);
                EXPECT_NEAR(shown.green(), 120, near);
                EXPECT_NEAR(shown.blue(), 40, near);
            }
        }
    }
}

TEST(ShapeFrame, DitherSpreadsAHalfFadeEvenlyNotInClumps) {
    const engine::ShapedFrame shaped =
        engine::ShapeFrame(Filled(32, 32, QColor(0, 0, 0, 128)), engine::AlphaMode::Dithered);
    // Exactly two of four pixels in each 2x2 block. A pattern that showed 32 of 64 in one solid
    // half would pass the count by tiles but fail here.
    for (int y = 0; y < 32; y += 2) {
        for (int x = 0; x < 32; x += 2) {
            EXPECT_EQ(ShownCount(shaped.mask, QRect(x, y, 2, 2)), 2) << x << "," << y;
        }
    }
}

TEST(ShapeFrame, TakesAnyFormatAndSaysWhereNothingIsShown) {
    const QImage argb = Filled(9, 5, QColor(30, 60, 90, 100));
    const engine::ShapedFrame plain = engine::ShapeFrame(argb, engine::AlphaMode::Dithered);
    const engine::ShapedFrame premultiplied = engine::ShapeFrame(
        argb.convertToFormat(QImage::Format_ARGB32_Premultiplied), engine::AlphaMode::Dithered);
    // The same picture stored in two formats must give identical results, so callers need not
    // convert first.
    EXPECT_EQ(plain.mask, premultiplied.mask);
    EXPECT_EQ(plain.pixels, premultiplied.pixels);

    QImage opaque(7, 3, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    EXPECT_EQ(engine::ShapeFrame(opaque, engine::AlphaMode::Dithered).bounds, QRect(0, 0, 7, 3))
        << "an image without alpha is opaque throughout";
    const engine::ShapedFrame clear =
        engine::ShapeFrame(Filled(7, 3, Qt::transparent), engine::AlphaMode::Blended);
    // For a wholly clear image, the bounds and the region made from the mask must both be empty.
    EXPECT_TRUE(clear.bounds.isEmpty());
    EXPECT_TRUE(engine::MaskRegion(clear.mask).isEmpty());
}

TEST(MaskRegion, HoldsExactlyTheShownPixels) {
    // Runs at both edges, a hole, rows alike in bands and rows that differ, runs shorter than a
    // byte and across bytes.
    QImage image = Filled(70, 12, Qt::transparent);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 70; ++x) {
            // The band repeats runs of three pixels, 3 to 5, 9 to 11 and so on, alike in rows 0 to
            // 4. The wedge loses a pixel on each side with every row, from 5 to 64 in row 5 down
            // to 11 to 58 in row 11, with a hole at 33. As 70 is no multiple of 8, the last byte
            // of a row is only partly used.
            const bool band = y < 5 && (x / 3) % 2;
            const bool wedge = y >= 5 && x >= y && x < 70 - y && x != 33;
            if (band || wedge || x == 0 || x == 69) {
                image.setPixelColor(x, y, Qt::black);
            }
        }
    }
    const QImage mask = engine::ShapeFrame(image, engine::AlphaMode::Blended).mask;
    // The exclusive or keeps pixels that are in one region but not in the other, so it is empty
    // only when both cover the same ones, however each is cut into rectangles.
    EXPECT_TRUE((engine::MaskRegion(mask) ^ PixelByPixel(mask)).isEmpty());
}

TEST(FrameCache, KeepsEachFrameOnceAndDropsTheLeastRecentlyShown) {
    // The three frames have equal contents, yet the cache must hold them apart: it goes by the
    // frame object, not by what is in it.
    const charfile::Frame a;
    const charfile::Frame b;
    const charfile::Frame c;
    engine::FrameCache<int> cache(2);
    EXPECT_EQ(cache.Find(a, std::nullopt), nullptr);
    cache.Add(a, std::nullopt, 1);
    ASSERT_NE(cache.Find(a, std::nullopt), nullptr);
    EXPECT_EQ(*cache.Find(a, std::nullopt), 1);
    EXPECT_FALSE(cache.Contains(a, charfile::MouthShape::Open))
        << "the same frame with a mouth over it is another";

    cache.Add(b, std::nullopt, 2);
    // Called for its effect on the order: finding a makes it the more recent of the two, so adding
    // c to the full cache drops b. Without this call a would go.
    cache.Find(a, std::nullopt);
    cache.Add(c, std::nullopt, 3);
    EXPECT_TRUE(cache.Contains(a, std::nullopt)) << "recently shown, so kept";
    EXPECT_FALSE(cache.Contains(b, std::nullopt)) << "b was the least recently shown when c came";
    EXPECT_TRUE(cache.Contains(c, std::nullopt));

    // Adding a frame that is already held replaces its value and takes no second place, so a is
    // not pushed out.
    cache.Add(c, std::nullopt, 4);
    EXPECT_EQ(*cache.Find(c, std::nullopt), 4) << "made again, the new one is kept";
    EXPECT_TRUE(cache.Contains(a, std::nullopt));
    cache.Clear();
    EXPECT_FALSE(cache.Contains(a, std::nullopt));
    EXPECT_FALSE(cache.Contains(c, std::nullopt));
}

TEST(FramePictures, FramesThatDrawTheSamePictureShareTheFirst) {
    charfile::Frame first;
    first.layers = {{"body.png", 0, 0}, {"arm.png", 3, 4}};
    struct Case {
        const char* what;
        std::function<void(charfile::Frame&)> change;
        bool same;
    };
    // Each case changes a copy of the first frame. Length and sound leave the picture alone, while
    // the place, image, order and number of layers and a place for the mouth make it a different
    // one.
    const std::vector<Case> cases{
        {"the same layers", [](charfile::Frame&) {}, true},
        {"a longer frame with a sound",
         [](charfile::Frame& f) {
             f.durationMs = 500;
             f.sound = "s";
         },
         true},
        {"a layer elsewhere", [](charfile::Frame& f) { f.layers[1].x = 2; }, false},
        {"another image", [](charfile::Frame& f) { f.layers[1].file = "leg.png"; }, false},
        {"the layers in another order",
         [](charfile::Frame& f) { std::swap(f.layers[0], f.layers[1]); }, false},
        {"its first layer alone", [](charfile::Frame& f) { f.layers.pop_back(); }, false},
        {"a place for the mouth",
         [](charfile::Frame& f) {
             f.mouth = {{1, 1}};
         },
         false},
    };
    charfile::CharacterModel model;
    charfile::Animation animation;
    animation.frames.push_back(first);
    for (const Case& c : cases) {
        charfile::Frame frame = first;
        c.change(frame);
        animation.frames.push_back(frame);
    }
    // This copies the frames, so the addresses compared below must be taken from the model and not
    // from the local animation.
    model.animations = {animation};
    const engine::FramePictures pictures(model);
    const std::vector<charfile::Frame>& frames = model.animations[0].frames;
    EXPECT_EQ(&pictures.Of(frames[0]), &frames[0]);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Index 0 holds the unchanged first frame, which puts case i at i + 1. Addresses are
        // compared because Of returns a reference to the frame that stands for the picture.
        EXPECT_EQ(&pictures.Of(frames[i + 1]) == &frames[0], cases[i].same) << cases[i].what;
    }
    // It has the same layers as the first frame but is not part of the model, so it stands for
    // itself instead of being matched by content.
    const charfile::Frame stranger = first;
    EXPECT_EQ(&pictures.Of(stranger), &stranger) << "a frame of no animation of the character";
}

} // namespace
