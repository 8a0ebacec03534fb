// SPDX-License-Identifier: GPL-3.0-or-later
// The display on a screen of two device pixels a pixel (HiDpiMain.cpp sets the scale).
#include "ImageSets.h"

#include <QGuiApplication>
#include <QScreen>

namespace enginetest {
namespace {

class HiDpiTest : public ImageSetTest {
protected:
    // The pixel counts below need a ratio of 2; with another one the test fails here and its body
    // does not run.
    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2); }

    // The window as it draws itself, in device pixels.
    static QImage Drawn(const engine::CharacterDisplay& display) {
        // The grab is made at the widget's device pixel ratio, so a 4 by 4 window gives 8 by 8
        // pixels.
        return display.Window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(HiDpiTest, TheWindowDrawsThe2xSetAtTwiceItsPixelsAndTheSameSize) {
    engine::CharacterDisplay& display = LoadCheckered(true);
    ASSERT_TRUE(display.FrameDrawn());
    EXPECT_EQ(display.Loader().Scale(), 2);
    EXPECT_EQ(display.Window()->size(), QSize(4, 4)) << "the same size to the user";
    EXPECT_EQ(display.Window()->Shape(), QRegion(1, 1, 2, 2));
    const QImage drawn = Drawn(display);
    ASSERT_EQ(drawn.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The shape's 2 by 2 square at (1, 1), doubled, covers device pixels 2 to 5 each way.
            // Within it (2, 2) has an even sum and is black, (3, 2) an odd one and is white.
            const bool art = x >= 2 && x < 6 && y >= 2 && y < 6;
            // The 2× image's own pixels: neighbours differ, as no doubled pixel can.
            const QColor expected = !art               ? QColor(Qt::transparent)
                                    : (x + y) % 2 == 0 ? QColor(Qt::black)
                                                       : QColor(Qt::white);
            EXPECT_EQ(drawn.pixelColor(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(HiDpiTest, ACharacterWithoutA2xSetShowsIts1xSetDoubled) {
    engine::CharacterDisplay& display = LoadCheckered(false);
    ASSERT_TRUE(display.FrameDrawn());
    EXPECT_EQ(display.Loader().Scale(), 1);
    EXPECT_EQ(display.ShownImage().size(), QSize(8, 8)) << "the window's pixels, of the 1x set";
    EXPECT_EQ(display.Window()->size(), QSize(4, 4));
    EXPECT_EQ(display.Window()->Shape(), QRegion(1, 1, 2, 2));
    const QImage drawn = Drawn(display);
    ASSERT_EQ(drawn.size(), QSize(8, 8));
    // (2, 2) and (3, 2) both come from pixel (1, 1) of the 1x set, (5, 5) from its (2, 2). Grey
    // tells this set from the black and white 2x one.
    for (const QPoint at : {QPoint(2, 2), QPoint(3, 2), QPoint(5, 5)}) {
        EXPECT_EQ(drawn.pixelColor(at), QColor(128, 128, 128)) << at.x() << ", " << at.y();
    }
    // This device pixel belongs to window pixel (0, 0), outside the shape.
    EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::transparent));
}

} // namespace
} // namespace enginetest
