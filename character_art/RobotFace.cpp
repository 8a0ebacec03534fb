// SPDX-License-Identifier: GPL-3.0-or-later
// Robot's head: the antenna, ear lamps and the screen with its glowing eyes, brows and mouth.
#include "RobotParts.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters::robot {
namespace {

// Paints the head in its own space, with the origin at the head's centre, so the caller must have
// set HeadTransform. DrawHead runs from back to front: antenna, ears, shell and screen, then eyes,
// brows and mouth on the glass. FaceShift slides the screen and mouth sideways to turn the face.
// The lit features share one look, a faint Halo stroke around the kGlow colour. DrawMouthShape is
// also called by RobotArt::DrawMouthImage, so it relies on nothing but an origin at the mouth's
// centre.
void DrawAntenna(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    // The tip bobs and trails behind the head's motion.
    const double bob = pose.sway * 2.6 * std::sin(frame.phase * 2);
    // The spring of the stalk lets the tip lag behind the head and wobble on after it stops.
    const QPointF drag =
        QTransform().rotate(-pose.lean - pose.headTilt).map(QPointF(frame.dragX, frame.dragY));
    // Just inside the top of the head, which reaches -24.5 and is painted later, so the stalk's
    // foot is hidden.
    const QPointF root(0, -24);
    // The drag has been turned back by lean and tilt, because it is given outside the head's
    // rotated space. With sway 1 the bob swings the tip 1.3 to either side; the absolute value
    // lowers it by up to 0.78 both ways, which makes an arc. Squash pushes the tip up.
    const QPointF tip =
        QPointF(bob * 0.5, -41 + std::fabs(bob) * 0.3 - pose.squash * 6) + drag * 1.3;
    QPainterPath stalk(root);
    // The control point takes a fifth of the tip's sideways offset, so the stalk leaves the head
    // nearly upright and bends further up.
    stalk.quadTo(QPointF(tip.x() * 0.2, -33), tip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kJoint.darker(170), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stalk);
    p.setPen(QPen(kJoint, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stalk);
    QPainterPath base;
    base.addEllipse(QRectF(-5, -27, 10, 5));
    Paint(p, base, ToneOf(kOrange), {{-1, -1}, 1.0, false});
    QRadialGradient halo(tip, 9);
    halo.setColorAt(0, QColor(255, 190, 110, 150));
    halo.setColorAt(1, QColor(255, 190, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(tip, 9, 9);
    QPainterPath ball;
    ball.addEllipse(tip, 4.4, 4.4);
    Paint(p, ball, ToneOf(QColor(246, 96, 70)), {{-1.3, -1.3}, 1.1, true});
}

QColor Halo() {
    QColor halo = kGlow;
    halo.setAlpha(60);
    return halo;
}

// A glowing line drawn on the screen, with its halo.
void Glow(QPainter& p, const QPainterPath& line, double width) {
    // A brush left over from earlier drawing would fill the open path as if it were closed.
    p.setBrush(Qt::NoBrush);
    // The halo shows 1.1 beyond the bright line on both sides, whatever the width.
    p.setPen(QPen(Halo(), width + 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(kGlow, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
}

// The screen's other eyes: ^ for joy, a heart, a ring of dots turning while it works.
bool DrawScreenGlyph(QPainter& p, const FrameState& frame, QPointF c) {
    // Returning true means the eye is finished and DrawEye stops, so lids and squint have no
    // effect on these glyphs. Open and Wide return false and get the ordinary eye.
    switch (frame.pose.eyes) {
    case Eyes::Happy: {
        QPainterPath arch(c + QPointF(-4.2, 2.5));
        arch.lineTo(c + QPointF(0, -2.8));
        arch.lineTo(c + QPointF(4.2, 2.5));
        Glow(p, arch, 2.2);
        return true;
    }
    case Eyes::Hearts: {
        QPainterPath heart(c + QPointF(0, 4.6));
        heart.cubicTo(c + QPointF(-7, -0.5), c + QPointF(-3.6, -6.6), c + QPointF(0, -2.4));
        heart.cubicTo(c + QPointF(3.6, -6.6), c + QPointF(7, -0.5), c + QPointF(0, 4.6));
        p.setPen(QPen(Halo(), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 150, 170));
        p.drawPath(heart);
        return true;
    }
    case Eyes::Busy: {
        constexpr int kDots = 8;
        const double turn = frame.phase * 2;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < kDots; ++i) {
            // Angle and brightness both rise with the index, so the brightest dot leads the turn
            // and the others trail behind as a fading tail.
            const double a = turn + i * 2 * std::numbers::pi / kDots;
            QColor dot = kGlow;
            // Whole-number steps from 60 to 255: dot 3 gets 60 + 585 / 7 = 143.
            dot.setAlpha(60 + 195 * i / (kDots - 1));
            p.setBrush(dot);
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 4.0, 1.3, 1.3);
        }
        return true;
    }
    case Eyes::Open:
    case Eyes::Wide:
        break;
    }
    return false;
}

void DrawEye(QPainter& p, const FrameState& frame, QPointF c) {
    const Pose& pose = frame.pose;
    if (DrawScreenGlyph(p, frame, c)) {
        return;
    }
    // Wide open, the eyes grow round.
    const bool wide = pose.eyes == Eyes::Wide;
    const double w = wide ? 10.5 : 7.6;
    // The lids never shut the eye to nothing: fully lowered, 11 shrinks to 1.32, and the minimum
    // of 1.4 below keeps a visible slit.
    const double h = (wide ? 12.5 : 11) * (1 - 0.88 * pose.lids);
    // Three quarters of the lost height comes off the top and a quarter off the bottom, so the eye
    // closes downwards like a lid. Fully closed, the top moves from 5.5 above the centre to 1.76
    // below it.
    const double top = c.y() - 5.5 + (11 - h) * 0.75;
    QPainterPath eye;
    eye.addRoundedRect(QRectF(c.x() - w / 2, top, w, std::max(1.4, h)), w / 2, std::min(w, h) / 2);
    if (pose.squint > 0.02) {
        QPainterPath cut;
        // A squint pushes the lower edge up like a cheek. The curve's middle lies exactly at this
        // height: squint 0.5 cuts the eye off 1 unit below its centre.
        const double rise = c.y() + 5.5 - 9 * pose.squint;
        // The cut is twice the eye's width and reaches below its lowest edge, 5.875 for a wide
        // eye, so no sliver is left at the sides or bottom.
        cut.moveTo(c.x() - w, c.y() + 8);
        cut.lineTo(c.x() - w, rise + 3);
        cut.quadTo(c.x(), rise - 3, c.x() + w, rise + 3);
        cut.lineTo(c.x() + w, c.y() + 8);
        cut.closeSubpath();
        eye = eye.subtracted(cut);
    }
    p.setPen(QPen(Halo(), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGlow);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 255, 246));
    // The highlight hangs from the upper edge and flattens with the eye, so it follows the lid
    // down.
    p.drawEllipse(QPointF(c.x() - 1.4, top + 2.4), 1.4, std::min(1.8, h / 3));
}

void DrawBrow(QPainter& p, const Pose& pose, double side, QPointF eye) {
    // Asymmetry lifts one brow and lowers the other by half as much: browAsym 1 raises the brow on
    // side 1 by 2 units and drops the other by 1.
    const double raise = pose.browRaise + side * pose.browAsym * (side > 0 ? 1.0 : 0.5);
    const double y = eye.y() - 9.5 - raise * 2;
    // Inner means towards the middle of the face, hence the side factor. A positive tilt raises
    // this end by 2.2 and lowers the outer one by 1.2.
    const QPointF inner(eye.x() - side * 3.5, y - pose.browTilt * 2.2);
    const QPointF outer(eye.x() + side * 3.8, y + pose.browTilt * 1.2);
    QColor colour = kGlow;
    // Brows are dim when nearly neutral and bright once they express something. The sizes are
    // added up so that opposite signs can't cancel out: 0.1 and -0.1 make 0.2 and pass the
    // threshold.
    colour.setAlpha(
        std::abs(pose.browRaise) + std::abs(pose.browTilt) + std::abs(pose.browAsym) > 0.15 ? 235
                                                                                            : 110);
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inner, outer);
}

} // namespace

void DrawMouthShape(QPainter& p, Mouth mouth, double smile) {
    p.save();
    const QColor halo = Halo();
    const double lift = smile * 1.5;
    // These two are drawn as lines, the rest as filled bars.
    if (mouth == Mouth::Closed || mouth == Mouth::Round) {
        QPainterPath shape;
        if (mouth == Mouth::Closed) {
            // Smile bends the closed mouth: at 1 the corners rise to -1.5 and the middle sinks to
            // 1.2, at 0 the line is straight, and a negative value turns it into a frown.
            shape.moveTo(-6, -lift);
            shape.quadTo(0, lift * 2.6, 6, -lift);
        } else {
            shape.addEllipse(QPointF(0, 0.5), 3.2, 3.4);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(halo, 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shape);
        p.setPen(QPen(kGlow, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shape);
        p.restore();
        return;
    }
    QSizeF size;
    switch (mouth) {
    case Mouth::SlightlyOpen:
        size = {8, 3};
        break;
    case Mouth::Open:
        size = {9, 6.5};
        break;
    case Mouth::Wide:
        size = {14, 5.5};
        break;
    case Mouth::Narrow:
        size = {12, 2.2};
        break;
    // Closed and Round have already returned. A new Mouth value needs a case of its own, because a
    // default QSizeF is -1 by -1.
    default:
        break;
    }
    QPainterPath shape;
    // Centred on the origin but half a unit lower: Open spans -2.75 to 3.75 in height.
    shape.addRoundedRect(QRectF(QPointF(-size.width() / 2, -size.height() / 2 + 0.5), size), 2, 2);
    p.setPen(QPen(halo, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGlow);
    p.drawPath(shape);
    p.restore();
}

void DrawHead(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double f = FaceShift(pose);
    DrawAntenna(p, frame);
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        // The ears slide against the face by 0.3 of its shift, which makes the head seem to turn.
        // Painted before the shell, they have their inner halves covered by it.
        ear.addEllipse(QPointF(side * 26.5 - f * 0.3, 1), 4.5, 6.5);
        Paint(p, ear, ToneOf(kOrange), {{-1.2, -1.2}, 1.1, false});
    }
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 27, 24.5);
    Paint(p, head, ToneOf(kShell), {{-3, -3}, 1.4, true});
    QPainterPath screen;
    const QRectF glass(-20 + f, -14, 40, 29);
    screen.addRoundedRect(glass, 10, 10);
    p.setPen(QPen(kShell.darker(190), 2.2));
    p.setBrush(kScreen);
    p.drawPath(screen);
    // A glint across the screen's top corner only, so the face area stays one colour.
    p.save();
    // The clip trims the glint to the screen's rounded corner; it has to be lifted again before
    // the eyes and brows are drawn.
    p.setClipPath(screen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    QPainterPath glint;
    glint.moveTo(glass.left(), glass.top() + 9);
    glint.lineTo(glass.left() + 9, glass.top());
    glint.lineTo(glass.left() + 15, glass.top());
    glint.lineTo(glass.left(), glass.top() + 15);
    glint.closeSubpath();
    p.drawPath(glint);
    p.restore();
    for (double side : {-1.0, 1.0}) {
        // Locate asks EyeCentre for the same points, so the reported eyes stay on the painted
        // ones.
        const QPointF eye = EyeCentre(pose, side);
        DrawEye(p, frame, eye);
        DrawBrow(p, pose, side, eye);
    }
    p.save();
    // RobotArt's MouthCentre and Locate add up the same offset; keep the three in step.
    p.translate(kMouthAt + QPointF(f, 0));
    DrawMouthShape(p, pose.mouth, pose.smile);
    p.restore();
}

} // namespace characters::robot
