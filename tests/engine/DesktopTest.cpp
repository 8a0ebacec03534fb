// SPDX-License-Identifier: GPL-3.0-or-later
// Where a character may stand: its figure wholly inside the screens' free areas, the window's
// clear margin around it free to lie off them.
#include "display/Desktop.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A 176x180 window whose figure is drawn 50 px in from its left, 20 from its top, 56 from its
// right and 10 from its bottom.
const QRect kFigure(50, 20, 70, 150);

TEST(DesktopTest, AWindowOffTheDesktopGoesToTheNearestPlaceThatKeepsItsFigureOnIt) {
    // Two screens side by side, the right one shorter, with a panel along the left one's top.
    const std::vector<QRect> twoScreens{QRect(0, 30, 1280, 770), QRect(1280, 0, 1024, 600)};
    const QRect whole;
    struct Case {
        const char* what;
        QRect window;
        QRect figure;
        QPoint place;
    };
    for (const Case& c : {
             Case{"inside one screen", {100, 200, 176, 180}, whole, {100, 200}},
             Case{"across both screens", {1200, 300, 176, 180}, whole, {1200, 300}},
             Case{"under the panel", {100, 0, 176, 180}, whole, {100, 30}},
             Case{"above and left of everything", {-500, -300, 176, 180}, whole, {0, 30}},
             Case{"far right and below", {5000, 5000, 176, 180}, whole, {2128, 420}},
             Case{"below the shorter screen", {1500, 700, 176, 180}, whole, {1500, 420}},
             Case{"half off the right edge", {2200, 100, 176, 180}, whole, {2128, 100}},
             Case{"at the 16-bit corner", {-32768, 32767, 176, 180}, whole, {0, 620}},
             // The figure reaches the edges; its margin lies off them.
             Case{"figure inside one screen", {100, 200, 176, 180}, kFigure, {100, 200}},
             Case{"margin off the left edge", {-30, 200, 176, 180}, kFigure, {-30, 200}},
             Case{"figure under the panel", {100, 0, 176, 180}, kFigure, {100, 10}},
             Case{"figure above and left", {-500, -300, 176, 180}, kFigure, {-50, 10}},
             Case{"figure far right and below", {5000, 5000, 176, 180}, kFigure, {2184, 430}},
             Case{"figure below the shorter", {1500, 700, 176, 180}, kFigure, {1500, 430}},
             Case{"figure at the 16-bit corner", {-32768, 32767, 176, 180}, kFigure, {-50, 630}},
             // Across the screens' seam the figure's margin does not count.
             Case{"figure left of the seam, margin below the shorter screen",
                  {1150, 500, 176, 180},
                  kFigure,
                  {1150, 500}},
             Case{"figure right of the seam, below the shorter screen",
                  {1240, 500, 176, 180},
                  kFigure,
                  {1240, 430}},
         }) {
        EXPECT_EQ(engine::PlaceOnDesktop(c.window, c.figure, twoScreens), c.place) << c.what;
    }
}

TEST(DesktopTest, AFigureKeepsToAScreenWhoseOriginIsNotTheDesktops) {
    // A screen left of and above the primary one, with a panel along its bottom.
    const std::vector<QRect> screens{QRect(-1024, -768, 1024, 740)};
    struct Case {
        const char* what;
        QRect window;
        QPoint place;
    };
    for (const Case& c : {
             Case{"far off to the top left", {-5000, -5000, 176, 180}, {-1074, -788}},
             Case{"far off to the bottom right", {5000, 5000, 176, 180}, {-120, -198}},
             Case{"inside", {-600, -400, 176, 180}, {-600, -400}},
         }) {
        EXPECT_EQ(engine::PlaceOnDesktop(c.window, kFigure, screens), c.place) << c.what;
    }
}

TEST(DesktopTest, AFigureLargerThanTheScreenKeepsItsTopLeftOnIt) {
    const std::vector<QRect> screen{QRect(0, 0, 800, 600)};
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(-50, 900, 1000, 700), QRect(), screen), QPoint(0, 0));
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(300, 900, 100, 700), QRect(), screen), QPoint(300, 0));
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(300, 900, 1000, 800), QRect(100, 40, 900, 700), screen),
              QPoint(-100, -40));
}

TEST(DesktopTest, WithNoScreensAWindowStaysWhereItIs) {
    EXPECT_EQ(engine::PlaceOnDesktop(QRect(-500, 7000, 10, 10), kFigure, {}), QPoint(-500, 7000));
}

} // namespace
} // namespace enginetest
