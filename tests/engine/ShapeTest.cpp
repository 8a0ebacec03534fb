// The window's shape from a frame's alpha, and the cache of shapes the stage keeps per frame.
#include "display/AlphaShape.h"
#include "display/ShapeCache.h"

#include <QBitmap>

#include <gtest/gtest.h>

namespace {

// The pixels Qt's own alpha mask keeps: the shape must be exactly these.
QRegion QtMaskOf(const QImage& image) {
    return QRegion(QBitmap::fromImage(image.createAlphaMask()));
}

QImage Filled(int width, int height, QImage::Format format, QColor color) {
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

TEST(AlphaShape, KeepsExactlyThePixelsOfQtsAlphaMask) {
    // Every alpha in one row, rows alike in bands and rows that differ, a hole, runs at both
    // edges and runs shorter than four pixels.
    QImage ramp = Filled(256, 12, QImage::Format_ARGB32, Qt::transparent);
    for (int x = 0; x < 256; ++x) {
        ramp.setPixelColor(x, 0, QColor(200, 10, 10, x));
    }
    for (int y = 1; y < 6; ++y) {
        for (int x = 0; x < 256; ++x) {
            ramp.setPixelColor(x, y, QColor(0, 0, 0, (x / 3) % 2 ? 255 : 0));
        }
    }
    for (int y = 6; y < 12; ++y) {
        for (int x = y; x < 256 - y; ++x) {
            ramp.setPixelColor(x, y, QColor(0, 0, 0, x == 100 ? 0 : 255));
        }
    }
    struct Case {
        const char* label;
        QImage image;
    };
    const std::vector<Case> cases{
        {"alpha ramp and bands", ramp},
        {"the same premultiplied", ramp.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
        {"half alpha, kept", Filled(9, 3, QImage::Format_ARGB32, QColor(0, 0, 0, 128))},
        {"just under half, cut", Filled(9, 3, QImage::Format_ARGB32, QColor(0, 0, 0, 127))},
        {"8-bit alpha format", ramp.convertToFormat(QImage::Format_RGBA8888)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QRegion shape = engine::AlphaShape(c.image);
        EXPECT_TRUE((shape ^ QtMaskOf(c.image)).isEmpty());
    }
    EXPECT_TRUE(
        engine::AlphaShape(Filled(9, 3, QImage::Format_ARGB32, QColor(0, 0, 0, 127))).isEmpty());
    EXPECT_EQ(engine::AlphaShape(Filled(7, 5, QImage::Format_RGB32, Qt::red)), QRegion(0, 0, 7, 5))
        << "an image without alpha is opaque throughout; equal rows make one rectangle";
}

TEST(ShapeCache, WorksEachShapeOutOnceAndDropsTheLeastRecentlyShown) {
    const charfile::Frame a;
    const charfile::Frame b;
    const charfile::Frame c;
    engine::ShapeCache cache(2);
    int made = 0;
    const auto make = [&made] {
        ++made;
        return QRegion(0, 0, made, 1);
    };
    const QRegion first = cache.Get(a, std::nullopt, make);
    EXPECT_EQ(cache.Get(a, std::nullopt, make), first);
    EXPECT_EQ(made, 1);
    cache.Get(a, charfile::MouthShape::Open, make);
    EXPECT_EQ(made, 2) << "the same frame with a mouth over it is another shape";

    cache.Get(a, std::nullopt, make);
    cache.Get(b, std::nullopt, make);
    EXPECT_EQ(made, 3) << "a new frame past the capacity drops a with the open mouth";
    EXPECT_EQ(cache.Get(a, std::nullopt, make), first) << "recently shown, so kept";
    cache.Get(c, std::nullopt, make);
    cache.Get(a, std::nullopt, make);
    EXPECT_EQ(made, 4);
    cache.Get(b, std::nullopt, make);
    EXPECT_EQ(made, 5) << "b was the least recently shown when c came";
}

} // namespace
