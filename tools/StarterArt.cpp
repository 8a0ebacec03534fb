// SPDX-License-Identifier: GPL-3.0-or-later
#include "StarterArt.h"

#include <QPainter>
#include <QPainterPath>

namespace tools::starter {
namespace {

// Paints a character's frames and mouth images from fixed coordinates. RestPose and Blink both go
// through Pose, which draws the body, then the eyes it is handed, then the closed mouth; Mouth
// draws a shape on a patch of skin. Both routes end in DrawMouth, so the closed image placed at
// kMouthPlace falls exactly on the smile of the pose. The drawing helpers leave their pen and
// brush set, so each sets its own before it paints.
const QColor kSkin(0xf2, 0xa5, 0x41);
const QColor kShade(0xd9, 0x86, 0x2b);
const QColor kOutline(0xa8, 0x5e, 0x14);
const QColor kInk(0x4a, 0x22, 0x10);
const QColor kCheek(0xf2, 0x7a, 0x6a, 150);
const QColor kMouthInside(0x7a, 0x1f, 0x1f);
const QColor kTongue(0xe8, 0x6a, 0x6a);

// Placed at kMouthPlace (49, 112) the patch spans x 49 to 79, which centres it on 64, the middle
// of the 128-pixel frame and of the body.
constexpr QSize kMouthSize{30, 18};
// Room above the head, so that a hop does not take the tuft out of the frame.
constexpr int kHeadroom = 16;

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPen Line(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The body with its tuft, cheeks and closed smile; the eyes are left to the pose.
void DrawBody(QPainter& p) {
    // Drawn before the body, whose ellipse starts at y = 26 and so hides the root of the tuft at y
    // = 30.
    QPainterPath tuft;
    tuft.moveTo(62, 30);
    tuft.cubicTo(56, 14, 66, 6, 76, 10);
    tuft.cubicTo(68, 14, 66, 22, 70, 30);
    tuft.closeSubpath();
    p.setPen(Line(kOutline, 2.5));
    p.setBrush(kShade);
    p.drawPath(tuft);

    const QRectF body(20, 26, 88, 112);
    p.setBrush(kSkin);
    p.drawEllipse(body);
    // The shadow side, inside the outline.
    QPainterPath shade;
    shade.addEllipse(body.adjusted(2, 2, -2, -2));
    QPainterPath lit;
    // This ellipse is shifted to the upper left, ending at x = 90 and y = 124 where the shade ends
    // at 106 and 136. Subtracting it leaves a crescent on the right and lower side.
    lit.addEllipse(body.adjusted(-8, -6, -18, -14));
    p.setPen(Qt::NoPen);
    p.setBrush(kShade);
    p.drawPath(shade.subtracted(lit));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(38, 40, 20, 12));

    p.setBrush(kCheek);
    p.drawEllipse(QRectF(30, 96, 14, 9));
    p.drawEllipse(QRectF(84, 96, 14, 9));
}

void DrawOpenEyes(QPainter& p) {
    for (const double x : {44.0, 72.0}) {
        p.setPen(Line(kOutline, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x, 64, 13, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QRectF(x + 4, 70, 7, 9));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x + 5.5, 71, 2.5, 2.5));
    }
}

void DrawShutEyes(QPainter& p) {
    p.setPen(Line(kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    // The same left edges and width as the open eyes, so that a blink does not shift them.
    for (const double x : {44.0, 72.0}) {
        QPainterPath lid;
        lid.moveTo(x, 74);
        lid.quadTo(x + 6.5, 80, x + 13, 74);
        p.drawPath(lid);
    }
}

// A mouth centred in a patch of `kMouthSize`.
void DrawMouth(QPainter& p, charfile::MouthShape shape) {
    const QPointF centre(kMouthSize.width() / 2.0, kMouthSize.height() / 2.0);
    const auto opening = [&](double width, double height) {
        p.setPen(Line(kInk, 2));
        p.setBrush(kMouthInside);
        const QRectF hole(centre.x() - width / 2, centre.y() - height / 2, width, height);
        p.drawEllipse(hole);
        // Low openings have no room for a tongue, so the 6 and 5 pixel ones go without. For 16x12
        // the hole ends at y = 15 and the tongue covers about 10.4 to 14.4, inside the lower edge.
        if (height >= 8) {
            p.setPen(Qt::NoPen);
            p.setBrush(kTongue);
            p.drawEllipse(QRectF(centre.x() - width / 4, hole.bottom() - height / 2.6, width / 2,
                                 height / 3));
        }
    };
    switch (shape) {
    case charfile::MouthShape::Closed: {
        QPainterPath smile;
        smile.moveTo(centre.x() - 8, centre.y() - 2);
        smile.quadTo(centre.x(), centre.y() + 5, centre.x() + 8, centre.y() - 2);
        p.setPen(Line(kInk, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smile);
        break;
    }
    case charfile::MouthShape::SlightlyOpen:
        opening(14, 6);
        break;
    case charfile::MouthShape::Open:
        opening(16, 12);
        break;
    case charfile::MouthShape::Wide:
        opening(24, 10);
        break;
    case charfile::MouthShape::Round:
        opening(11, 12);
        break;
    case charfile::MouthShape::Narrow:
        opening(20, 5);
        break;
    }
}

QImage Pose(void (*eyes)(QPainter&)) {
    QImage image = Blank(kFrameSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, kHeadroom);
    DrawBody(p);
    eyes(p);
    // kMouthPlace is measured on the frame, not on the body. Without the reset the mouth would sit
    // 16 pixels too low.
    p.resetTransform();
    p.translate(kMouthPlace);
    DrawMouth(p, charfile::MouthShape::Closed);
    return image;
}

} // namespace

QImage RestPose() {
    return Pose(DrawOpenEyes);
}

QImage Blink() {
    return Pose(DrawShutEyes);
}

QImage Mouth(charfile::MouthShape shape) {
    QImage image = Blank(kMouthSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    // An ellipse without an outline: the corners of the patch stay transparent, so no box or rim
    // shows on the face.
    p.drawEllipse(QRectF(QPointF(0, 0), kMouthSize));
    DrawMouth(p, shape);
    return image;
}

} // namespace tools::starter
