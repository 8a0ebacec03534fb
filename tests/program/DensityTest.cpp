// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen of 144 dots per inch (this program's main forces it): Qt scales
// every length by 1.5, which grows the font and the controls as the design density asks, while
// the window's corner stays on the screen pixel that the definition stores.
#include "ProgramFixture.h"

#include <QScreen>

namespace {

QPoint ScreenPixels(QPoint point, qreal ratio) {
    return QPoint(qRound(point.x() * ratio), qRound(point.y() * ratio));
}

TEST_F(ProgramTest, AtADenserScreenTheCornerIsAsStoredAndTheRestScales) {
    Start();
    ASSERT_NE(Form1, nullptr);
    QWidget* window = Form1->Window();
    const qreal ratio = window->devicePixelRatioF();
    ASSERT_EQ(ratio, 1.5) << "the screen is not at 144 dots per inch";
    ASSERT_EQ(window->screen()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(ScreenPixels(window->frameGeometry().topLeft(), ratio), QPoint(246, 201));
    EXPECT_EQ(window->frameGeometry().size() * ratio, QSize(663, 468));
    EXPECT_EQ(Form1->Button3->BoundsRect(), QRect(232, 248, 193, 25));
    EXPECT_EQ(window->font().pixelSize() * ratio, 16.5);
}

} // namespace
