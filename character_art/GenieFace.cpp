// SPDX-License-Identifier: GPL-3.0-or-later
// Genie's head: ears, turban, eyes with lids and brows, nose and mouth.
#include "GenieParts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters::genie {
namespace {

// The closed outline in head space, y downwards, reaching 21 to either side, 22 up and 24 down. It
// takes no pose: a turn shows only in the features that shift across it.
QPainterPath HeadShape() {
    QPainterPath head(QPointF(0, -22));
    head.cubicTo(13, -22, 21, -13, 21, 0);
    head.cubicTo(21, 13, 14, 24, 0, 24);
    head.cubicTo(-14, 24, -21, 13, -21, 0);
    head.cubicTo(-21, -13, -13, -22, 0, -22);
    return head;
}

// The ear on `side`, drawn behind the head: in a turn the far one goes round behind it and the
// near one shows a little more.
QPainterPath Ear(const Pose& pose, double side) {
    // A positive value moves the ear towards the middle, a negative one outwards. At turn 0.5 the
    // right ear is the far one and moves in by 2, while the left moves out by 0.5.
    const double in = std::fabs(pose.turn) * (FarSide(pose, side) ? 4 : -1);
    QPainterPath ear(QPointF(side * 18, -5));
    ear.cubicTo(side * 24, -9, side * 29, -8, side * 28, -5);
    ear.cubicTo(side * 27, 1, side * 24, 8, side * 18, 8);
    ear.closeSubpath();
    return QTransform::fromTranslate(-side * in, 0).map(ear);
}

// Must run before the head is painted, which then covers the roots of the ears.
void DrawEars(QPainter& p, const Pose& pose) {
    const Tone skin = ToneOf(kSkin);
    for (double side : {-1.0, 1.0}) {
        Paint(p, Ear(pose, side), skin, {{side * 1.5, -1}, 1.3, false});
    }
    // A gold hoop in the ear on the left of the screen.
    const QPointF hoop(-23.5 + std::fabs(pose.turn) * (FarSide(pose, -1) ? 4 : -1), 9.5);
    // The hoop uses the same 4 and -1 as Ear, so it stays on its lobe in a turn; change them
    // together. The wider dark ring goes first and shows as an outline on both sides of the gold
    // one.
    p.setPen(QPen(kGold.darker(150), 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hoop, 3.0, 3.0);
    p.setPen(QPen(kGold, 1.5));
    p.drawEllipse(hoop, 3.0, 3.0);
}

// A direction of the frame in the head's own space, which the lean and the tilt turn.
QPointF IntoHead(QPointF v, double degrees) {
    // Turning by the opposite angle cancels the head's own rotation when the painter applies it.
    // With the head at 90 degrees, straight down (0, 10) becomes (10, 0) here and is drawn
    // straight down again. There is no translation, so pass offsets, not positions.
    return QTransform().rotate(-degrees).map(v);
}

// The tassel on top of the turban hangs down whatever the head does and swings behind it.
void DrawTassel(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double angle = pose.lean + pose.headTilt;
    // The root follows the face by only 0.3 of its shift, 1.65 at a full turn.
    const QPointF root(11 + FaceShift(pose) * 0.3, -35.5);
    // The bend stays fixed to the head while the end hangs in the frame's direction, so the cord
    // leaves the turban the same way at any tilt and then falls.
    const QPointF bend = root + QPointF(9, 1);
    const QPointF end =
        root + IntoHead(QPointF(13, 14) + QPointF(frame.dragX, frame.dragY) * 1.6, angle);
    QPainterPath cord(root);
    cord.quadTo(bend, end);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold.darker(150), 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cord);
    p.setPen(QPen(kGold, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cord);
    const QPointF along = end - bend;
    // The rotation that brings the tuft's downward axis onto the cord's last stretch. A cord
    // ending straight down gives 0, one ending to the right gives -90.
    const double degrees = std::atan2(along.x(), along.y()) * -180 / std::numbers::pi;
    p.save();
    p.translate(end);
    p.rotate(degrees);
    QPainterPath tuft(QPointF(-1.6, 0));
    tuft.cubicTo(-3.8, 3, -3.6, 7, -2.6, 9);
    tuft.lineTo(2.6, 9);
    tuft.cubicTo(3.6, 7, 3.8, 3, 1.6, 0);
    tuft.closeSubpath();
    Paint(p, tuft, ToneOf(kVest), {{-1, -1}, 1.0, false});
    // Painted after the tuft, the cap hides where it joins the cord.
    QPainterPath cap;
    cap.addEllipse(QPointF(0, 0.5), 2.4, 2.0);
    Paint(p, cap, ToneOf(kGold), {{-0.6, -0.6}, 0.9, false});
    p.restore();
}

// The lower edge rises from -9 at the sides to -14 in the middle, which leaves the forehead free.
// The jewel comes last, over the folds.
void DrawTurban(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double f = FaceShift(pose);
    QPainterPath turban(QPointF(-22, -9));
    turban.cubicTo(-26, -28, -11, -39, 0, -39);
    turban.cubicTo(11, -39, 26, -28, 22, -9);
    turban.quadTo(0, -19, -22, -9);
    Paint(p, turban, ToneOf(kTurban), {{-2.5, -2.5}, 1.3, true});
    // The cloth's folds.
    p.setPen(QPen(kTurban.darker(150), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The folds' outer ends stay put while their middles move with the face, so the cloth seems to
    // turn inside a fixed outline.
    QPainterPath folds(QPointF(-19, -14));
    folds.quadTo(-4 + f, -31, 16, -28);
    folds.moveTo(-17, -22);
    folds.quadTo(2 + f, -38, 12, -35);
    folds.moveTo(19, -14);
    folds.quadTo(8 + f, -22, 2 + f, -21);
    p.drawPath(folds);
    DrawTassel(p, frame);
    // A jewel with a small plume, whose tip sways after the head.
    const QPointF jewel(f * 1.3, -19);
    // At rest the tip stands 4 right of the jewel and 22 above it in head space, so it tilts with
    // the head. Only the drag is converted from the frame, at half the tassel's strength.
    const QPointF tip =
        jewel + QPointF(4, -22) +
        IntoHead(QPointF(frame.dragX, frame.dragY) * 0.8, pose.lean + pose.headTilt);
    QPainterPath plume(jewel + QPointF(-1, -3));
    // Averaging with the tip moves the upper control points half as far as the tip, so the plume
    // bends from a fixed root.
    plume.cubicTo(jewel + QPointF(-6, -12), (jewel + QPointF(-2, -20) + tip) / 2 + QPointF(-3, 0),
                  tip);
    plume.cubicTo((jewel + QPointF(1, -15) + tip) / 2, jewel + QPointF(3, -8),
                  jewel + QPointF(1.5, -3));
    plume.closeSubpath();
    Paint(p, plume, ToneOf(kVest), {{-1, -1}, 1.0, false});
    // Covers the plume's root, so it must be painted after it.
    QPainterPath setting;
    setting.addEllipse(jewel, 4.6, 5.4);
    Paint(p, setting, ToneOf(kGold), {{-1, -1}, 1.1, false});
    QPainterPath gem;
    gem.addEllipse(jewel, 2.6, 3.3);
    Paint(p, gem, ToneOf(QColor(210, 44, 70)), {{-0.8, -0.8}, 0.8, true});
}

// An eye's ellipse in head space; rx and ry are half its width and height.
struct EyeBox {
    QPointF centre;
    double rx;
    double ry;
};

// An eye shut in a smile: a line arched upwards, over a skin-coloured socket.
void DrawHappyEye(QPainter& p, const EyeBox& eye) {
    // With ry 8.3 the arch peaks about 3.3 above the centre, since the curve goes only halfway to
    // its control point. The skin around it is the head, already painted.
    QPainterPath arch(eye.centre + QPointF(-eye.rx, 2.5));
    arch.quadTo(eye.centre + QPointF(0, -eye.ry * 1.1), eye.centre + QPointF(eye.rx, 2.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 52, 104), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arch);
}

// Happy and Hearts return early, so gaze, lids and squint have no effect on them. Otherwise the
// layers go from eyeball to iris, outline and lids, each covering the last.
void DrawEye(QPainter& p, const Pose& pose, const EyeBox& open) {
    if (pose.eyes == Eyes::Happy || pose.eyes == Eyes::Hearts) {
        DrawHappyEye(p, open);
        return;
    }
    const bool wide = pose.eyes == Eyes::Wide;
    // The small lift makes a wide eye grow mostly upwards: with ry 8.3 the top rises by about 1.8
    // and the bottom drops by 0.2.
    const EyeBox eye =
        wide ? EyeBox{open.centre + QPointF(0, -0.8), open.rx * 1.12, open.ry * 1.12} : open;
    // Shocked, the iris and pupil shrink.
    const double iris = wide ? 0.68 : 1.0;
    QPainterPath white;
    white.addEllipse(eye.centre, eye.rx, eye.ry);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kEyeWhite);
    p.drawPath(white);
    // Keeps the shadow and iris inside the eyeball. It is lifted before the outline is drawn,
    // which would otherwise lose its outer half.
    p.setClipPath(white, Qt::IntersectClip);
    p.setBrush(QColor(214, 222, 240));
    p.drawEllipse(eye.centre + QPointF(1.2, eye.ry * 0.9), eye.rx * 1.2, eye.ry * 0.5);
    // Scaling by the eye's size makes a narrowed far eye look aside by less. At lookX 1 and rx 6.6
    // the iris moves 3.3 and its edge passes the white's, where the clip cuts it.
    const QPointF at =
        eye.centre + QPointF(pose.lookX * eye.rx * 0.5, pose.lookY * eye.ry * 0.42 + 0.8);
    p.setBrush(kIris);
    p.drawEllipse(at, 4.5 * iris, 5.0 * iris);
    p.setBrush(kIris.lighter(140));
    p.drawEllipse(at + QPointF(0.6, 1.5) * iris, 2.9 * iris, 2.5 * iris);
    p.setBrush(QColor(28, 18, 14));
    p.drawEllipse(at, 2.5 * iris, 2.8 * iris);
    p.setBrush(Qt::white);
    p.drawEllipse(at + QPointF(-1.6, -1.9) * iris, 1.4 * iris, 1.4 * iris);
    p.drawEllipse(at + QPointF(1.5, 1.6) * iris, 0.6 * iris, 0.6 * iris);
    p.restore();
    p.setPen(QPen(QColor(30, 52, 104), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(white);
    // Upper lid, coming down over the eye and its outline, and the lower lid rising for a
    // smile; a closed eye is a single line.
    p.save();
    // Slightly larger than the eye, so the lids also cover its outline but do not spill over the
    // face.
    QPainterPath socket;
    socket.addEllipse(eye.centre, eye.rx + 0.9, eye.ry + 0.9);
    p.setClipPath(socket, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    const Tone skin = ToneOf(kSkin);
    const double top = eye.centre.y() - eye.ry - 1;
    // Lids 0 puts the edge just above the eye, 1 near its bottom. For centre 1 and ry 8.3 that is
    // -8.3 to 8.5, and half shut is 0.1.
    const double lidY = top + (eye.centre.y() + eye.ry - 0.8 - top) * pose.lids;
    // Without this limit a fully open eye would still get the lid's dark edge across its top.
    if (pose.lids > 0.02) {
        QPainterPath lid(QPointF(eye.centre.x() - eye.rx - 1, top - 1));
        lid.lineTo(eye.centre.x() + eye.rx + 1, top - 1);
        lid.lineTo(eye.centre.x() + eye.rx + 1, lidY - 1.5);
        lid.quadTo(eye.centre.x(), lidY + 2.5, eye.centre.x() - eye.rx - 1, lidY - 1.5);
        lid.closeSubpath();
        p.setBrush(skin.base);
        p.drawPath(lid);
        p.setPen(QPen(QColor(30, 52, 104), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The edge is stroked alone, so the lid's sides and top get no line.
        QPainterPath edge(QPointF(eye.centre.x() - eye.rx - 1, lidY - 1.5));
        edge.quadTo(eye.centre.x(), lidY + 2.5, eye.centre.x() + eye.rx + 1, lidY - 1.5);
        p.drawPath(edge);
        p.setPen(Qt::NoPen);
    }
    if (pose.squint > 0.02) {
        const double bottom = eye.centre.y() + eye.ry + 1;
        // Full squint lifts the lid by 70% of the eye's height: for centre 1 and ry 8.3, from 10.3
        // to about -1.3. It is painted after the upper lid and covers it where they meet.
        const double rise = bottom - (2 * eye.ry) * 0.7 * pose.squint;
        QPainterPath lower(QPointF(eye.centre.x() - eye.rx - 1, bottom + 1));
        lower.lineTo(eye.centre.x() - eye.rx - 1, rise + 2);
        lower.quadTo(eye.centre.x(), rise - 3, eye.centre.x() + eye.rx + 1, rise + 2);
        lower.lineTo(eye.centre.x() + eye.rx + 1, bottom + 1);
        lower.closeSubpath();
        p.setBrush(skin.base);
        p.drawPath(lower);
        p.setPen(QPen(skin.line, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath edge(QPointF(eye.centre.x() - eye.rx, rise + 2));
        edge.quadTo(eye.centre.x(), rise - 3, eye.centre.x() + eye.rx, rise + 2);
        p.drawPath(edge);
    }
    p.restore();
}

void DrawBrow(QPainter& p, const Pose& pose, double side) {
    const double f = FaceShift(pose);
    // The asymmetry lifts the right brow fully and lowers the left by half as much. With browAsym
    // 1 and no raise, base is -15.4 on the right and -10.6 on the left.
    const double raise = pose.browRaise + side * pose.browAsym * (side > 0 ? 1.0 : 0.5);
    const double base = -12.2 - raise * 3.2;
    // A positive tilt lifts the inner end and lowers the outer one, for a worried look; a negative
    // tilt gives a frown.
    const QPointF inner(f + side * 3.2, base - pose.browTilt * 2.8 + 0.8);
    const QPointF outer(f + side * 14.5, base + pose.browTilt * 1.2 + 1.5);
    QPainterPath brow(inner);
    brow.quadTo((inner + outer) / 2 + QPointF(0, -2.2), outer);
    p.setPen(QPen(kBrow, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(brow);
}

} // namespace

void DrawMouth(QPainter& p, Mouth mouth, double smile) {
    const QColor line = ToneOf(kSkin).line;
    // At smile 1 the closed corners rise 1.6 and the middle sinks about 1.3; at 0 the line is
    // flat, and a negative smile turns it down.
    const double lift = smile * 1.6;
    p.save();
    if (mouth == Mouth::Closed) {
        QPainterPath curve(QPointF(-7.5, -lift));
        curve.quadTo(0, lift * 2.6, 7.5, -lift);
        p.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.restore();
        return;
    }
    // For Round, top and bottom are the ellipse's real limits. For the others they are heights of
    // control points, and the lips go three quarters of the way there from the corners: Open
    // without a smile spans -2.25 to 5.1.
    struct Opening {
        double halfWidth;
        double top;
        double bottom;
        bool teeth;
        bool tongue;
    };
    Opening o{};
    switch (mouth) {
    case Mouth::SlightlyOpen:
        o = {6.5, -1.4, 3.2, true, false};
        break;
    case Mouth::Open:
        o = {7.2, -3.0, 6.8, true, true};
        break;
    case Mouth::Wide:
        o = {10, -2.6, 5.2, true, true};
        break;
    case Mouth::Round:
        o = {4.2, -3.8, 5.0, false, true};
        break;
    case Mouth::Narrow:
        o = {9, -1.4, 2.2, true, false};
        break;
    case Mouth::Closed:
        break;
    }
    const double corner = -lift * (mouth == Mouth::Round ? 0.2 : 0.7);
    QPainterPath opening(QPointF(-o.halfWidth, corner));
    if (mouth == Mouth::Round) {
        // Starts afresh, as the ellipse replaces the path begun at the corner. The smile does not
        // change this outline.
        opening = QPainterPath();
        opening.addEllipse(QRectF(-o.halfWidth, o.top, 2 * o.halfWidth, o.bottom - o.top));
    } else {
        opening.cubicTo(-o.halfWidth * 0.6, o.top, o.halfWidth * 0.6, o.top, o.halfWidth, corner);
        // Adding the lift only to the lower lip deepens the mouth as its corners rise.
        opening.cubicTo(o.halfWidth * 0.6, o.bottom + lift, -o.halfWidth * 0.6, o.bottom + lift,
                        -o.halfWidth, corner);
        opening.closeSubpath();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kMouthInside);
    p.drawPath(opening);
    // Teeth and tongue are plain shapes larger than the gap, and this trims them to the lips.
    p.setClipPath(opening, Qt::IntersectClip);
    if (o.teeth) {
        p.setBrush(QColor(252, 250, 242));
        // Starts 2 above the lip to leave no gap and covers the top 30%: for Open, down to about
        // 0.
        p.drawRect(QRectF(-o.halfWidth, o.top - 2, 2 * o.halfWidth, 2 + (o.bottom - o.top) * 0.3));
    }
    if (o.tongue) {
        p.setBrush(kTongue);
        // Centred near the lower lip, so only the tongue's upper part shows.
        p.drawEllipse(QPointF(0, o.bottom + lift * 0.6), o.halfWidth * 0.75,
                      (o.bottom - o.top) * 0.35);
    }
    // The lips' outline is drawn unclipped, or only its inner half would show.
    p.setClipping(false);
    p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(opening);
    p.restore();
}

// Expects the painter in head space, with the origin at the head's centre. Parts are painted from
// back to front, so the order decides what hides what: a raised brow lies over the turban.
void DrawHead(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double f = FaceShift(pose);
    DrawEars(p, pose);
    Paint(p, HeadShape(), ToneOf(kSkin), {{-2.6, -3.0}, 1.4, true});
    // Cheeks warm up with a smile.
    const double blush = std::clamp(pose.squint * 0.8 + (pose.smile - 0.4), 0.0, 1.0);
    // Blush starts above smile 0.4 in a face without squint; smile 1 then gives 0.6, an alpha of
    // about 33.
    if (blush > 0.01) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 120, 170, static_cast<int>(55 * blush)));
        p.drawEllipse(QPointF(f - 13, 11), 4.2, 2.6);
        p.drawEllipse(QPointF(f + 13, 11), 4.2, 2.6);
    }
    DrawTurban(p, frame);
    for (double side : {-1.0, 1.0}) {
        // Narrows the far eye to match its shift in EyeCentre: at a full turn 6.6 becomes 4.95.
        const double rx = 6.6 * (FarSide(pose, side) ? 1 - 0.25 * std::fabs(pose.turn) : 1.0);
        DrawEye(p, pose, {EyeCentre(pose, side), rx, 8.3});
        DrawBrow(p, pose, side);
    }
    QPainterPath nose;
    nose.addEllipse(NoseCentre(pose), 3.4, 2.7);
    Paint(p, nose, ToneOf(kSkin.darker(108)), {{-0.9, -0.9}, 1.1, true});
    p.save();
    p.translate(kMouthAt + QPointF(f, 0));
    DrawMouth(p, pose.mouth, pose.smile);
    p.restore();
}

} // namespace characters::genie
