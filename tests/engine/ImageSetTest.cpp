// SPDX-License-Identifier: GPL-3.0-or-later
// Which image set the display takes, on the tests' screen of one device pixel a pixel; the
// engine's HiDPI tests (HiDpiTest.cpp) run the same characters at two.
#include "ImageSets.h"

#include "source/FrameLoader.h"

#include <QGuiApplication>
#include <QScreen>

namespace enginetest {
namespace {

TEST(ImageScale, The2xSetFromOneAndAHalfDevicePixelsOnWhenThereIsOne) {
    charfile::CharacterModel with2x;
    with2x.images2x = "2x";
    const charfile::CharacterModel without;
    for (const auto& [ratio, scale] : std::vector<std::pair<double, int>>{
             {1, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2}, {2, 2}, {3, 2}}) {
        EXPECT_EQ(engine::ImageScale(with2x, ratio), scale) << ratio;
        EXPECT_EQ(engine::ImageScale(without, ratio), 1) << ratio;
    }
}

TEST_F(ImageSetTest, AtOneDevicePixelAPixelThe1xSetIsShown) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1);
    engine::CharacterDisplay& display = LoadCheckered(true);
    ASSERT_TRUE(display.FrameDrawn());
    EXPECT_EQ(display.Loader().Scale(), 1);
    const QImage shown = display.ShownImage();
    EXPECT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(shown.devicePixelRatio(), 1);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(128, 128, 128));
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(128, 128, 128));
}

} // namespace
} // namespace enginetest
