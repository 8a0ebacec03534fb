// SPDX-License-Identifier: GPL-3.0-or-later
// A picture is laid over an earlier one only where the layer gives it back exactly.
#include "Layering.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace characters {
namespace {

// Draws a face and a changed picture, offers both to Layering in turn, and checks whether the
// second comes back as a layer over the first. Where it does, Frame puts the two together again at
// 1× and 2×, and the result must equal the full picture pixel for pixel. All coordinates are in 1×
// pixels of this frame size.
constexpr QSize kFrame(48, 40);

using Drawing = std::function<void(QPainter&)>;

void Face(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(84, 146, 226));
    p.drawEllipse(QRectF(8, 6, 28, 28));
}

// Drawn as the generator draws: at 2× with smooth edges, and that scaled down for 1×.
Picture Draw(const Drawing& draw) {
    QImage twice(kFrame * 2, QImage::Format_ARGB32_Premultiplied);
    twice.fill(Qt::transparent);
    QPainter painter(&twice);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    draw(painter);
    painter.end();
    return Cropped({twice.scaled(kFrame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32),
                    twice.convertToFormat(QImage::Format_ARGB32)});
}

QImage Frame(const std::vector<std::pair<const QImage*, QPoint>>& layers, int scale) {
    QImage frame(kFrame * scale, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    for (const auto& [image, place] : layers) {
        // Places are kept in 1× pixels, so they are multiplied for the 2× frame; layers are
        // painted in order, later ones on top.
        painter.drawImage(place * scale, *image);
    }
    return frame;
}

TEST(Layering, LaysAPictureOverAnEarlierOneOnlyWhereThatGivesItBackExactly) {
    struct Case {
        const char* label;
        Drawing shown;
        bool laid;
    };
    const std::vector<Case> cases{
        {"an eye shut on the face",
         [](QPainter& p) {
             Face(p);
             p.fillRect(QRectF(14, 16, 7, 3), QColor(30, 44, 96));
         },
         true},
        {"a hand held out into the air",
         [](QPainter& p) {
             Face(p);
             // Face leaves the pen off, so only the brush needs changing.
             p.setBrush(QColor(244, 188, 58));
             p.drawEllipse(QRectF(38, 4, 8, 8));
         },
         true},
        {"the face gone smaller, its edge off the earlier one",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(84, 146, 226));
             // This disc lies inside the earlier one, and painting over cannot take away the ring
             // of blue left around it.
             p.drawEllipse(QRectF(9, 7, 26, 26));
         },
         false},
        {"the face moved by half a pixel",
         [](QPainter& p) {
             // Half a pixel here is a whole one at 2×, yet the left edge still uncovers what was
             // painted before.
             p.translate(0.5, 0);
             Face(p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Layering layering(kFrame);
        const Picture beneath = Draw(Face);
        // The first picture has nothing to lie on, so it yields no layer.
        ASSERT_FALSE(layering.Lay(beneath));
        const Picture shown = Draw(c.shown);
        const auto layer = layering.Lay(shown);
        ASSERT_EQ(layer.has_value(), c.laid);
        if (!layer) {
            continue;
        }
        EXPECT_EQ(layer->beneath, 0);
        // A layer is worth having only if its two PNGs together are smaller than those of the
        // whole picture.
        EXPECT_LT(layer->picture.png.size() + layer->picture.png2x.size(),
                  shown.png.size() + shown.png2x.size());
        for (int scale : {1, 2}) {
            const QImage& under = scale == 1 ? beneath.single : beneath.twice;
            const QImage& over = scale == 1 ? layer->picture.single : layer->picture.twice;
            const QImage& whole = scale == 1 ? shown.single : shown.twice;
            EXPECT_EQ(Frame({{&under, beneath.place}, {&over, layer->picture.place}}, scale),
                      Frame({{&whole, shown.place}}, scale))
                << "at " << scale << "x";
        }
    }
}

} // namespace
} // namespace characters
