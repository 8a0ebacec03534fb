// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"
#include "AppIconSvg.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>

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
    // Of the 1024 pixels, more than one row's worth and fewer than 512 must be fully clear.
    EXPECT_GT(clear, 32);
    EXPECT_LT(clear, 32 * 32 / 2);
    EXPECT_GE(used.size(), 12);
}

TEST(AppIcon, IsSmallAndOfSixteenColours) {
    ExpectIcon(AppIcon());
}

TEST(AppIcon, TheCommittedIconIsOne) {
    // The shared check reads palette indexes, so an image loaded in another format is converted
    // first.
    QImage committed(QStringLiteral(FAMILIAR_SOURCE_DIR "/app/MAINICON.png"));
    ExpectIcon(committed.format() == QImage::Format_Indexed8
                   ? committed
                   : committed.convertToFormat(QImage::Format_Indexed8));
}

// How much of the square the picture covers, from 0 to 1.
double Coverage(const QImage& image) {
    double covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            covered += qAlpha(image.pixel(x, y)) / 255.0;
        }
    }
    return covered / (image.width() * image.height());
}

// The mean difference of two pictures of one size, over the four channels, from 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * left.width() * left.height());
}

QImage Rendered(const QByteArray& svg, int side) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    p.end();
    return image;
}

// Every size is the face, drawn at that size in full colour: covering as much of the square as
// the largest does, and with far more colours than the window's icon has.
TEST(AppIcon, EverySizeIsTheWholeFaceInFullColour) {
    const double largest = Coverage(AppIconAt(256));
    for (const int side : kIconSides) {
        SCOPED_TRACE(side);
        const QImage icon = AppIconAt(side);
        ASSERT_EQ(icon.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_NEAR(Coverage(icon), largest, 0.02);
        QSet<QRgb> colours;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                colours.insert(icon.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), std::min(side * side / 4, 400));
    }
}

// A size drawn at its size is sharper than the largest scaled down to it.
TEST(AppIcon, SmallSizesAreDrawnNotScaled) {
    const QImage scaled =
        AppIconAt(256).scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage drawn = AppIconAt(48);
    EXPECT_GT(MeanDifference(drawn, scaled), 0.5);
    EXPECT_LT(MeanDifference(drawn, scaled), 8);
}

TEST(AppIcon, TheSvgShowsWhatTheLargestIconShows) {
    const auto svg = AppIconSvg();
    ASSERT_TRUE(svg) << svg.error();
    EXPECT_TRUE(svg->contains("SPDX-License-Identifier: GPL-3.0-or-later"));
    EXPECT_FALSE(svg->contains("<image"));
    EXPECT_LT(MeanDifference(Rendered(*svg, 256), AppIconAt(256)), 2.5);
}

// The canvas against Qt's raster engine, shape by shape: what each keeps of a clip, a
// transform moved after the clip, a clip restored, a gradient, a stroke, a polygon. The
// gradient's stops are opaque, as the icon's are: readers of SVG blend translucent stops each
// their own way.
TEST(SvgCanvas, KeepsWhatTheRasterEngineDraws) {
    const struct {
        const char* name;
        void (*draw)(QPainter&);
    } cases[] = {
        {"clip cuts a fill",
         [](QPainter& p) {
             p.setClipRect(QRectF(10, 10, 30, 30));
             p.fillRect(QRectF(0, 0, 64, 64), Qt::red);
         }},
        {"clip is where the transform put it, and stays as the transform moves",
         [](QPainter& p) {
             p.translate(8, 0);
             p.setClipRect(QRectF(0, 0, 32, 64));
             p.translate(16, 0);
             p.fillRect(QRectF(0, 0, 40, 64), Qt::blue);
         }},
        {"clips intersect, and restore ends the inner one",
         [](QPainter& p) {
             p.setClipRect(QRectF(0, 0, 40, 64));
             p.save();
             QPainterPath disc;
             disc.addEllipse(QRectF(20, 0, 40, 40));
             p.setClipPath(disc, Qt::IntersectClip);
             p.fillRect(QRectF(0, 0, 64, 64), Qt::green);
             p.restore();
             p.fillRect(QRectF(0, 44, 64, 20), Qt::darkGreen);
         }},
        {"a gradient under a scale",
         [](QPainter& p) {
             p.scale(2, 2);
             QLinearGradient gradient(0, 0, 0, 32);
             gradient.setColorAt(0, Qt::yellow);
             gradient.setColorAt(1, Qt::blue);
             p.fillRect(QRectF(0, 0, 32, 32), gradient);
         }},
        {"a wide stroke, half opaque",
         [](QPainter& p) {
             p.setOpacity(0.5);
             p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8, 8), QPointF(56, 40));
         }},
        {"a polygon, even-odd",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::magenta);
             const QPointF star[] = {{32, 4}, {48, 60}, {4, 24}, {60, 24}, {16, 60}};
             p.drawPolygon(star, 5, Qt::OddEvenFill);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage raster(64, 64, QImage::Format_ARGB32_Premultiplied);
        raster.fill(Qt::transparent);
        QPainter r(&raster);
        r.setRenderHint(QPainter::Antialiasing);
        c.draw(r);
        r.end();
        SvgCanvas canvas(QSize(64, 64), {});
        QPainter s(&canvas);
        s.setRenderHint(QPainter::Antialiasing);
        c.draw(s);
        s.end();
        const auto svg = canvas.Svg();
        ASSERT_TRUE(svg) << svg.error();
        EXPECT_LT(MeanDifference(Rendered(*svg, 64), raster), 2);
    }
}

TEST(SvgCanvas, RefusesWhatItCannotKeep) {
    SvgCanvas canvas(QSize(16, 16), {});
    QPainter p(&canvas);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    p.drawImage(0, 0, picture);
    p.end();
    EXPECT_FALSE(canvas.Svg());
}

} // namespace
} // namespace characters
