/*
 * Draws a hovering robot from a pose, a phase and a horizontal speed. Nested transforms carry the
 * parts: the body transform places the base in the frame, and the head transform continues from it
 * at the neck. Drawing the body layers hover glow, shell, head, arms, held prop, hands and front
 * prop, in that order. A partly visible robot goes through a separate layer that is masked before
 * it reaches the target. The mouth centre and the separate mouth images share the head's geometry
 * and colours, so they fit over the drawn face.
 */
#include "characters/RobotArt.h"

#include "characters/ArmGeometry.h"
#include "characters/Props.h"
#include "characters/Tone.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace {

const QColor kShell(240, 228, 204);
const QColor kOrange(236, 124, 52);
const QColor kJoint(168, 150, 140);
// Also fills the patch behind the separate mouth images; the two must stay the same colour or the
// patch would show on the face.
const QColor kScreen(34, 54, 66);
const QColor kGlow(140, 240, 200);

// The body's origin in the frame. Body coordinates have y = 0 here and go negative upwards.
const QPointF kBase(72, 139);
// The point that stays fixed under scaling, 18 pixels below the base.
const QPointF kScaleOrigin(72, 157);
constexpr double kBodyHeight = 40;
constexpr double kNeck = 3;
constexpr double kHeadRise = 25;
// In head coordinates, before the sideways face shift. `DrawHead` and `MouthCentre` both use it,
// which keeps overlaid mouths in register.
const QPointF kMouthAt(0, 9);

// Moves the screen, eyes and mouth together: a turn of 0.5 shifts them 2 units sideways while the
// head's outline stays put.
double FaceShift(const Pose& pose) {
    return pose.turn * 4.0;
}

// Hovering, the robot bobs gently up and down.
QTransform BodyTransform(const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double hover = -pose.sway * 1.6 * std::sin(frame.phase);
    // Points pass through these calls from last to first: lean about the base, move into the
    // frame, then scale about the fixed point. At scale 0.5 a base at y = 139 lands at 157 - 18 /
    // 2 = 148.
    QTransform t;
    t.translate(kScaleOrigin.x(), kScaleOrigin.y());
    t.scale(pose.scale, pose.scale);
    t.translate(-kScaleOrigin.x(), -kScaleOrigin.y());
    t.translate(kBase.x() + pose.x, kBase.y() + pose.y + hover);
    t.rotate(pose.lean);
    return t;
}

QTransform HeadTransform(const FrameState& frame) {
    const Pose& pose = frame.pose;
    QTransform t = BodyTransform(frame);
    // Moves to the neck, which sinks with the squashed body: at squash 0.2 it is 43 * 0.8 = 34.4
    // above the base. The tilt comes before the rise to the head's centre, so the head swings
    // about the neck instead of spinning in place.
    t.translate(pose.headX, -(kBodyHeight + kNeck) * (1 - pose.squash) + pose.headY);
    t.rotate(pose.headTilt);
    t.translate(0, -kHeadRise);
    return t;
}

void DrawHover(QPainter& p, const FrameState& frame) {
    // Runs from 0 to 1 three times per phase cycle, so the glow's radii vary between 13 by 7 and
    // 15 by 10.
    const double flicker = 0.5 + 0.5 * std::sin(frame.phase * 3);
    QRadialGradient glow(QPointF(0, 12), 16);
    glow.setColorAt(0, QColor(255, 214, 120, 220));
    glow.setColorAt(0.5, QColor(255, 160, 70, 120));
    glow.setColorAt(1, QColor(255, 140, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 12), 13 + 2 * flicker, 7 + 3 * flicker);
    QPainterPath saucer;
    saucer.addEllipse(QPointF(0, 4), 17, 6.5);
    Paint(p, saucer, ToneOf(kOrange), {{-2, -1.5}, 1.2, true});
    QPainterPath rim;
    rim.addEllipse(QPointF(0, 1.5), 13, 4);
    Paint(p, rim, ToneOf(kShell), {{-1.5, -1}, 1.0, false});
}

// A closed outline with its bottom corners at y = 0. The top curve's control point is at -43, but
// its middle reaches only -40, which equals `kBodyHeight`.
QPainterPath BodyShape() {
    QPainterPath body(QPointF(-18, 0));
    body.cubicTo(-25, -8, -24, -30, -17, -37);
    body.quadTo(0, -43, 17, -37);
    body.cubicTo(24, -30, 25, -8, 18, 0);
    body.quadTo(0, 4, -18, 0);
    return body;
}

void DrawBodyShell(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    p.save();
    // Squashing shortens the body and widens it a little: 0.2 gives 0.8 of the height and 1.08 of
    // the width. `PlaceArms` repeats these factors, so change both together or the shoulders leave
    // the shell.
    p.scale(1 + 0.4 * pose.squash, 1 - pose.squash);
    // The neck goes first so that the shell covers its lower end.
    Paint(p, Capsule({0, -36}, {0, -46}, 10), ToneOf(kJoint), {{-1.5, 0}, 1.2, false});
    Paint(p, BodyShape(), ToneOf(kShell), {{-3.5, -2.5}, 1.4, true});
    QPainterPath panel;
    panel.addRoundedRect(QRectF(-11, -28, 22, 17), 4, 4);
    Paint(p, panel, ToneOf(kOrange), {{-1.5, -1.5}, 1.2, false});
    // The heart-light on the chest glows in time with the hover.
    const double pulse = 0.6 + 0.4 * std::sin(frame.phase * 2);
    QRadialGradient light(QPointF(-4, -19.5), 5);
    light.setColorAt(0, QColor(255, 255, 230));
    light.setColorAt(0.5, kGlow);
    light.setColorAt(1, kGlow.darker(160));
    p.setPen(QPen(kScreen, 1.0));
    p.setBrush(light);
    // The pulse stays between 0.2 and 1, so the light's opacity never drops below 0.76.
    p.setOpacity(0.7 + 0.3 * pulse);
    p.drawEllipse(QPointF(-4, -19.5), 3.6, 3.6);
    p.setOpacity(1);
    p.setPen(QPen(kShell, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, -23), QPointF(7.5, -23));
    p.drawLine(QPointF(3, -19.5), QPointF(7.5, -19.5));
    p.drawLine(QPointF(3, -16), QPointF(6, -16));
    // Bolts.
    p.setPen(Qt::NoPen);
    p.setBrush(kShell.darker(135));
    for (double x : {-15.0, 15.0}) {
        p.drawEllipse(QPointF(x, -8), 1.3, 1.3);
    }
    p.restore();
}

void DrawAntenna(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    // The tip bobs and trails behind the head's motion.
    const double bob = pose.sway * 2.6 * std::sin(frame.phase * 2);
    // Speed counts up to 200 either way, for at most 5 units of lag: moving right at 100 pulls the
    // tip 2.5 to the left. The tilt term bends the tip back against the head's rotation.
    const double trail = -std::clamp(frame.vx / 200, -1.0, 1.0) * 5 - pose.headTilt * 0.25;
    const QPointF root(0, -24);
    // The absolute bob lowers the tip slightly at both ends of its swing, so it follows an arc
    // instead of a flat line.
    const QPointF tip(trail + bob * 0.5, -41 + std::fabs(bob) * 0.3 - pose.squash * 6);
    QPainterPath stalk(root);
    // With the control point at a fifth of the tip's offset, the stalk leaves the head almost
    // upright and bends mostly near the top.
    stalk.quadTo(QPointF(tip.x() * 0.2, -33), tip);
    p.setBrush(Qt::NoBrush);
    // The wide dark stroke shows 0.7 on either side of the narrower light one, which forms the
    // outline.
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

void DrawEye(QPainter& p, const Pose& pose, QPointF c) {
    const double w = 7.6;
    // Fully lowered lids leave a height of 1.32, which the rectangle below raises to 1.4 so that a
    // closed eye remains a visible line.
    const double h = 11 * (1 - 0.88 * pose.lids);
    // Three quarters of the lost height comes off the top and a quarter off the bottom, so the eye
    // closes mainly downwards.
    const double top = c.y() - 5.5 + (11 - h) * 0.75;
    QPainterPath eye;
    eye.addRoundedRect(QRectF(c.x() - w / 2, top, w, std::max(1.4, h)), w / 2, std::min(w, h) / 2);
    // A squint cuts the eye from below along an upward arch, as a raised cheek would. The arch's
    // middle is exactly at `rise`: at squint 0.5 that is 1 below the eye's centre.
    if (pose.squint > 0.02) {
        QPainterPath cut;
        const double rise = c.y() + 5.5 - 9 * pose.squint;
        cut.moveTo(c.x() - w, c.y() + 8);
        cut.lineTo(c.x() - w, rise + 3);
        cut.quadTo(c.x(), rise - 3, c.x() + w, rise + 3);
        cut.lineTo(c.x() + w, c.y() + 8);
        cut.closeSubpath();
        eye = eye.subtracted(cut);
    }
    QColor halo = kGlow;
    halo.setAlpha(60);
    p.setPen(QPen(halo, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGlow);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 255, 246));
    p.drawEllipse(QPointF(c.x() - 1.4, top + 2.4), 1.4, std::min(1.8, h / 3));
}

void DrawBrow(QPainter& p, const Pose& pose, double side, QPointF eye) {
    // Asymmetry works in opposite directions: a value of 1 lifts the brow on the positive side by
    // 2 units and lowers the other by 1.
    const double raise = pose.browRaise + side * pose.browAsym * (side > 0 ? 1.0 : 0.5);
    const double y = eye.y() - 9.5 - raise * 2;
    // A positive tilt raises the inner end and lowers the outer one; multiplying by `side` mirrors
    // the brow about the face's middle.
    const QPointF inner(eye.x() - side * 3.5, y - pose.browTilt * 2.2);
    const QPointF outer(eye.x() + side * 3.8, y + pose.browTilt * 1.2);
    QColor colour = kGlow;
    // Brows that are near neutral fade to a faint line; a noticeable expression makes them almost
    // opaque.
    colour.setAlpha(
        std::abs(pose.browRaise) + std::abs(pose.browTilt) + std::abs(pose.browAsym) > 0.15 ? 235
                                                                                            : 110);
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inner, outer);
}

void DrawMouthShape(QPainter& p, Mouth mouth, double smile) {
    p.save();
    QColor halo = kGlow;
    halo.setAlpha(60);
    // Affects the closed mouth only. At smile 1 the corners rise by 1.5 and the curve's middle
    // drops to 1.2 below centre; a negative smile turns the curve over.
    const double lift = smile * 1.5;
    // These two are stroked lines without a fill, so they finish here; the remaining shapes are
    // filled rounded rectangles that differ only in size.
    if (mouth == Mouth::Closed || mouth == Mouth::Round) {
        QPainterPath shape;
        if (mouth == Mouth::Closed) {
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
    default:
        break;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(-size.width() / 2, -size.height() / 2 + 0.5), size), 2, 2);
    p.setPen(QPen(halo, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGlow);
    p.drawPath(shape);
    p.restore();
}

void DrawHead(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    const double f = FaceShift(pose);
    // Drawn before the head, which then covers the lower part of the antenna's mount.
    DrawAntenna(p, frame);
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        // The ears slide against the face: a full turn moves the face by 4 and the ears by -1.2,
        // which suggests a rotating head.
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
    // The gaze is added to the eye's centre, and the brow is placed from that centre, so both move
    // together.
    const QPointF look(pose.lookX * 3.2, pose.lookY * 2.2);
    for (double side : {-1.0, 1.0}) {
        const QPointF eye = QPointF(f + side * 8.5, -2) + look;
        DrawEye(p, pose, eye);
        DrawBrow(p, pose, side, eye);
    }
    p.save();
    p.translate(kMouthAt + QPointF(f, 0));
    DrawMouthShape(p, pose.mouth, pose.smile);
    p.restore();
}

// Hand coordinates start at the wrist, with the palm's centre 4.5 along y; `DrawBody` uses the
// same point to anchor props. Fist and Hold are the bare palm.
void DrawHand(QPainter& p, Hand hand) {
    QPainterPath shape;
    shape.addEllipse(QPointF(0, 4.5), 4.6, 4.6);
    switch (hand) {
    case Hand::Open:
        shape = shape.united(Capsule({-2.5, 7}, {-4.5, 12}, 3.0));
        shape = shape.united(Capsule({2.5, 7}, {4.5, 12}, 3.0));
        break;
    case Hand::Point:
        shape = shape.united(Capsule({0.5, 6}, {0.5, 13.5}, 2.8));
        break;
    case Hand::Thumb:
        shape = shape.united(Capsule({-2.5, 4}, {-7.5, 3}, 3.0));
        break;
    case Hand::Relaxed:
        shape = shape.united(Capsule({-2.6, 5}, {-4.2, 8.5}, 2.8));
        break;
    case Hand::Fist:
    case Hand::Hold:
        break;
    }
    // The union is simplified so that the outline runs round the whole hand without lines where
    // the fingers join the palm.
    Paint(p, shape.simplified(), ToneOf(kOrange), {{-1, -1}, 1.1, false});
}

struct RobotArms {
    ArmJoints left;
    ArmJoints right;
};

RobotArms PlaceArms(const Pose& pose) {
    // Follows the shell's squash: at 0.2 the shoulder moves from (21, -30) to (22.68, -24).
    const QPointF shoulder(21 * (1 + 0.4 * pose.squash), -30 * (1 - pose.squash));
    return {PlaceArm({-shoulder.x(), shoulder.y()}, pose.left, true, 13, 12),
            PlaceArm(shoulder, pose.right, false, 13, 12)};
}

void DrawArm(QPainter& p, const ArmJoints& arm) {
    p.setBrush(Qt::NoBrush);
    QPainterPath limb(arm.shoulder);
    limb.lineTo(arm.elbow);
    limb.lineTo(arm.wrist);
    p.setPen(QPen(kJoint.darker(190), 5.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limb);
    p.setPen(QPen(kJoint, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limb);
    // The wrist gets no ball because the hand is drawn over it later.
    for (QPointF joint : {arm.shoulder, arm.elbow}) {
        QPainterPath ball;
        ball.addEllipse(joint, 3.4, 3.4);
        Paint(p, ball, ToneOf(kOrange), {{-0.8, -0.8}, 1.0, false});
    }
}

// Beaming in: a column of light, and the robot drawn from the bottom up inside it.
void DrawBeam(QPainter& p, double visible) {
    // The beam is dark at both ends of the appearance and brightest halfway. At 0.25 the strength
    // is about 0.71, giving a centre alpha of 106.
    const double strength = std::sin(std::numbers::pi * std::clamp(visible, 0.0, 1.0));
    if (strength <= 0.01) {
        return;
    }
    QLinearGradient beam(kBase.x() - 30, 0, kBase.x() + 30, 0);
    beam.setColorAt(0, QColor(255, 230, 160, 0));
    beam.setColorAt(0.5, QColor(255, 236, 180, static_cast<int>(150 * strength)));
    beam.setColorAt(1, QColor(255, 230, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    p.drawRect(QRectF(kBase.x() - 30, 8, 60, 160 - 8));
    p.setBrush(QColor(255, 250, 220, static_cast<int>(200 * strength)));
    for (int i = 0; i < 5; ++i) {
        // The sparks drift down as visibility grows and wrap within a band of 140: spark 4 at
        // visibility 0.5 gives 124 + 70 = 194, wrapped to 54, so y = 74.
        const double y = 20 + std::fmod(i * 31 + visible * 140, 140);
        p.drawEllipse(QPointF(kBase.x() - 18 + i * 9, y), 1.3, 1.3);
    }
}

} // namespace

Pose RobotArt::Rest() const {
    Pose rest;
    rest.left = {22, -18, 1, Hand::Relaxed};
    rest.right = {22, -18, 1, Hand::Relaxed};
    return rest;
}

void RobotArt::DrawBody(QPainter& p, const FrameState& frame) const {
    const Pose& pose = frame.pose;
    const QTransform body = BodyTransform(frame);
    const RobotArms arms = PlaceArms(pose);
    p.save();
    // Turning back by the lean cancels the body's rotation, so the hover base stays level while
    // the robot leans above it.
    p.setTransform(QTransform(body).rotate(-pose.lean), true);
    DrawHover(p, frame);
    p.restore();
    p.save();
    p.setTransform(body, true);
    DrawBodyShell(p, frame);
    p.restore();
    p.save();
    p.setTransform(HeadTransform(frame), true);
    DrawHead(p, frame);
    p.restore();
    const QPointF palm(0, 4.5);
    // Props are drawn outside the body transform, so their anchors are mapped out of body
    // coordinates here, and the forearm angles gain the lean for the same reason.
    const PropAnchors anchors{body.map(arms.left.hand.map(palm)),
                              body.map(arms.right.hand.map(palm)),
                              arms.left.forearm + pose.lean,
                              arms.right.forearm + pose.lean,
                              HeadTransform(frame).map(QPointF(0, -30)),
                              27 * pose.scale};
    p.save();
    p.setTransform(body, true);
    DrawArm(p, arms.left);
    DrawArm(p, arms.right);
    p.restore();
    // Between the arms and the hands, so that the fingers overlap what they hold.
    DrawHeldProp(p, pose, anchors);
    p.save();
    p.setTransform(body, true);
    for (auto [joints, arm] :
         {std::pair{arms.left, pose.left}, std::pair{arms.right, pose.right}}) {
        p.save();
        p.setTransform(joints.hand, true);
        DrawHand(p, arm.hand);
        p.restore();
    }
    p.restore();
    DrawFrontProp(p, pose, anchors);
}

void RobotArt::Draw(QPainter& p, const FrameState& frame) const {
    const double visible = frame.pose.visible;
    if (visible >= 1) {
        DrawBody(p, frame);
        return;
    }
    DrawBeam(p, visible);
    if (visible > 0.02) {
        // A separate layer confines the masking below to the robot; done directly on `p`, it would
        // also erase the beam and the background. It copies the painter's transform, so the robot
        // lands where a direct drawing would.
        QImage layer(p.device()->width(), p.device()->height(),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.setTransform(p.transform());
        DrawBody(lp, frame);
        // Only the part already beamed in shows, from the bottom up, with a bright edge.
        const double edge = kScaleOrigin.y() - (kScaleOrigin.y() - 20) * visible;
        // Keeps the layer in proportion to the gradient's alpha. Beyond its ends the gradient
        // holds its end values: clear above the edge, intact below. At visibility 0.5 the edge is
        // at 157 - 137 * 0.5 = 88.5.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient reveal(0, edge - 6, 0, edge + 6);
        reveal.setColorAt(0, QColor(0, 0, 0, 0));
        reveal.setColorAt(1, QColor(0, 0, 0, 255));
        lp.fillRect(QRectF(0, 0, FrameSize().width(), FrameSize().height()), reveal);
        lp.end();
        p.save();
        // The layer already contains the painter's transform, which would otherwise be applied
        // twice.
        p.resetTransform();
        p.drawImage(0, 0, layer);
        p.restore();
    }
}

void RobotArt::DrawMouthImage(QPainter& p, Mouth mouth) const {
    p.save();
    // Puts the origin in the middle of the image, where `DrawMouthShape` expects the mouth's
    // centre.
    p.translate(MouthSize().width() / 2.0, MouthSize().height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kScreen);
    // The patch hides the mouth in the frame underneath before the new shape goes on top.
    p.drawRoundedRect(QRectF(-8, -3.5, 16, 7), 2.5, 2.5);
    DrawMouthShape(p, mouth, Rest().smile);
    p.restore();
}

// Follows the same path as the mouth in `DrawHead`, so lean, tilt, squash, scale and turn are all
// included in the result.
QPointF RobotArt::MouthCentre(const FrameState& frame) const {
    return HeadTransform(frame).map(kMouthAt + QPointF(FaceShift(frame.pose), 0));
}

} // namespace characters
