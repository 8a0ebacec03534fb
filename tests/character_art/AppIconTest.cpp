// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include <QSet>

#include <gtest/gtest.h>

namespace characters {
namespace {

void ExpectIcon(const QImage& icon) {
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 16);
    QSet<int> used;
    int clear = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            used.insert(icon.pixelIndex(x, y));
            clear += qAlpha(icon.pixel(x, y)) == 0;
        }
    }
    // A picture, not a blot: a transparent surround and most of the palette in use.
    EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0);
    EXPECT_GT(clear, 32);
    EXPECT_LT(clear, 32 * 32 / 2);
    EXPECT_GE(used.size(), 12);
}

TEST(AppIcon, IsSmallAndOfSixteenColours) {
    ExpectIcon(AppIcon());
}

TEST(AppIcon, TheCommittedIconIsOne) {
    QImage committed(QStringLiteral(FAMILIAR_SOURCE_DIR "/app/MAINICON.png"));
    ExpectIcon(committed.format() == QImage::Format_Indexed8
                   ? committed
                   : committed.convertToFormat(QImage::Format_Indexed8));
}

} // namespace
} // namespace characters
