// SPDX-License-Identifier: GPL-3.0-or-later
// Where a character may stand: wholly inside the screens' free areas.
#include "display/Desktop.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

TEST(DesktopTest, AFrameOffTheDesktopGoesToTheNearestPlaceWhollyOnIt) {
    // Two screens side by side, the right one shorter, with a panel along the left one's top.
    const std::vector<QRect> twoScreens{QRect(0, 30, 1280, 770), QRect(1280, 0, 1024, 600)};
    struct Case {
        const char* what;
        QRect frame;
        QPoint place;
    };
    for (const Case& c : {
             Case{"inside one screen", {100, 200, 176, 180}, {100, 200}},
             Case{"across both screens", {1200, 300, 176, 180}, {1200, 300}},
             Case{"under the panel", {100, 0, 176, 180}, {100, 30}},
             Case{"above and left of everything", {-500, -300, 176, 180}, {0, 30}},
             Case{"far right and below", {5000, 5000, 176, 180}, {2128, 420}},
             Case{"below the shorter screen", {1500, 700, 176, 180}, {1500, 420}},
             Case{"half off the right edge", {2200, 100, 176, 180}, {2128, 100}},
             Case{"at the 16-bit corner", {-32768, 32767, 176, 180}, {0, 620}},
         }) {
        EXPECT_EQ(engine::PlaceOnDesktop(c.frame, twoScreens), c.place) << c.what;
    }
}

TEST(DesktopTest, AFrameLargerThanTheScreenKeepsItsTopLeftOnIt) {
    const std::vector<QRect> screen{QRect(0, 0, 800, 600)};
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(-50, 900, 1000, 700), screen), QPoint(0, 0));
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(300, 900, 100, 700), screen), QPoint(300, 0));
}

TEST(DesktopTest, WithNoScreensAFrameStaysWhereItIs) {
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(-500, 7000, 10, 10), {}), QPoint(-500, 7000));
}

} // namespace
} // namespace enginetest
