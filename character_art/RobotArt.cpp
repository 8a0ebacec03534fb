// SPDX-License-Identifier: GPL-3.0-or-later
// Robot's body: the hover base, the shell with its heart-light, the arms and mitten hands, and
// the beam it arrives and leaves in.
#include "RobotArt.h"

#include "ArmGeometry.h"
#include "Props.h"
#include "RobotParts.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace robot {

// Paints the robot into a frame and reports where its parts land, working from the FrameState
// passed in. Draw is the way in: a fully visible robot goes straight to DrawBody, while a partly
// visible one is painted on a separate layer, masked from the bottom up and laid over a beam of
// light. DrawBody stacks hover base, shell, head, arms, props and hands, and that order decides
// what covers what. BodyTransform, HeadTransform, PlaceArms and the shape functions also serve
// Locate or MouthCentre, which paint nothing, so a change there moves the picture and the reported
// positions together.
constexpr double kBodyHeight = 40;
constexpr double kNeck = 3;
// Distance from the tilt pivot up to the head's centre. The head reaches 24.5 below its centre, so
// the pivot sits half a unit under the chin.
constexpr double kHeadRise = 25;

// Hovering, the robot bobs gently up and down.
QTransform BodyTransform(const FrameState& frame) {
    // Qt applies the step added last to a point first, so read this from the bottom: lean about
    // the robot's own origin, move to its place in the frame, then scale about kScaleOrigin. The
    // scale therefore also acts on the pose offset and the hover.
    const Pose& pose = frame.pose;
    // Y grows downwards, so the minus sign makes a positive sine lift the robot: sway 1 at a
    // quarter cycle gives -1.6.
    const double hover = -pose.sway * 1.6 * std::sin(frame.phase);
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
    // The neck drops by the same factor that shortens the shell, so the head stays seated on it.
    // Unsquashed the neck is at -43 and the head's centre ends at -68; at squash 0.25 the neck is
    // at -32.25.
    t.translate(pose.headX, -(kBodyHeight + kNeck) * (1 - pose.squash) + pose.headY);
    // The tilt has to come before the rise, so that the head swings about the neck. The other way
    // round it would spin about its own centre.
    t.rotate(pose.headTilt);
    t.translate(0, -kHeadRise);
    return t;
}

namespace {

void DrawHover(QPainter& p, const FrameState& frame) {
    const double flicker = 0.5 + 0.5 * std::sin(frame.phase * 3);
    QRadialGradient glow(QPointF(0, 12), 16);
    glow.setColorAt(0, QColor(255, 214, 120, 220));
    glow.setColorAt(0.5, QColor(255, 160, 70, 120));
    glow.setColorAt(1, QColor(255, 140, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // Flicker runs from 0 to 1, so the glow breathes between 13 by 7 and 15 by 10. It is painted
    // first, and the saucer then hides its upper part.
    p.drawEllipse(QPointF(0, 12), 13 + 2 * flicker, 7 + 3 * flicker);
    QPainterPath saucer;
    saucer.addEllipse(QPointF(0, 4), 17, 6.5);
    Paint(p, saucer, ToneOf(kOrange), {{-2, -1.5}, 1.2, true});
    QPainterPath rim;
    rim.addEllipse(QPointF(0, 1.5), 13, 4);
    Paint(p, rim, ToneOf(kShell), {{-1.5, -1}, 1.0, false});
}

// Starts and ends on the base line at y 0, which keeps the shell on the saucer when it is
// squashed. The top curve's control point at -43 pulls its middle to -40, matching kBodyHeight.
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
    // Squashing widens the shell while it shortens it: at squash 0.25 it is 1.1 times as wide and
    // 0.75 times as tall. PlaceArms repeats these two factors for the shoulders, so change them
    // together.
    p.scale(1 + 0.4 * pose.squash, 1 - pose.squash);
    // The neck goes down before the shell, which covers its lower end; the head, painted later,
    // covers the top.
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
    // The pulse runs from 0.2 to 1, so the light's opacity stays between 0.76 and 1 and it never
    // goes out.
    p.setOpacity(0.7 + 0.3 * pulse);
    p.drawEllipse(QPointF(-4, -19.5), 3.6, 3.6);
    // Without this reset the panel lines and bolts would fade along with the light.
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

constexpr double kArmWidth = 5.2;
constexpr double kJointRadius = 3.4;
// The middle of a hand in its own space.
const QPointF kPalm(0, 4.5);

// Builds the hand around a round palm centred on the same point as kPalm, adding fingers or a
// thumb by gesture. Fist and Hold are the bare palm. DrawHand paints this outline and Locate
// reports it, so a new gesture needs its shape here for both.
QPainterPath HandShape(Hand hand) {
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
    // Merges the overlapping pieces into one outline, so that no seams run across the palm.
    return shape.simplified();
}

void DrawHand(QPainter& p, Hand hand) {
    Paint(p, HandShape(hand), ToneOf(kOrange), {{-1, -1}, 1.1, false});
}

struct RobotArms {
    ArmJoints left;
    ArmJoints right;
};

// The shoulders are squashed by hand because the arms are drawn outside the shell's scaling; this
// keeps them attached without distorting the limbs. At squash 0.25 the right shoulder moves from
// (21, -30) to (23.1, -22.5).
RobotArms PlaceArms(const Pose& pose) {
    const QPointF shoulder(21 * (1 + 0.4 * pose.squash), -30 * (1 - pose.squash));
    return {PlaceArm({-shoulder.x(), shoulder.y()}, pose.left, true, 13, 12),
            PlaceArm(shoulder, pose.right, false, 13, 12)};
}

QPainterPath ArmLine(const ArmJoints& arm) {
    QPainterPath limb(arm.shoulder);
    limb.lineTo(arm.elbow);
    limb.lineTo(arm.wrist);
    return limb;
}

// The arm's whole outline: the rod and the joint balls.
QPainterPath ArmShape(const ArmJoints& arm) {
    QPainterPathStroker stroker;
    // Same width, caps and joins as the dark stroke in DrawArm, so the reported outline matches
    // the painted arm.
    stroker.setWidth(kArmWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath shape = stroker.createStroke(ArmLine(arm));
    for (QPointF joint : {arm.shoulder, arm.elbow}) {
        QPainterPath ball;
        ball.addEllipse(joint, kJointRadius, kJointRadius);
        shape = shape.united(ball);
    }
    return shape.simplified();
}

void DrawArm(QPainter& p, const ArmJoints& arm) {
    p.setBrush(Qt::NoBrush);
    const QPainterPath limb = ArmLine(arm);
    // The dark stroke is 5.2 wide and the lighter one above it 3.0, which leaves an edge of 1.1 on
    // both sides.
    p.setPen(QPen(kJoint.darker(190), kArmWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limb);
    p.setPen(QPen(kJoint, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limb);
    for (QPointF joint : {arm.shoulder, arm.elbow}) {
        QPainterPath ball;
        ball.addEllipse(joint, kJointRadius, kJointRadius);
        Paint(p, ball, ToneOf(kOrange), {{-0.8, -0.8}, 1.0, false});
    }
}

// Beaming in: a column of light, and the robot drawn from the bottom up inside it.
void DrawBeam(QPainter& p, double visible) {
    // The beam is strongest halfway, at visible 0.5, and fades to nothing at 0 and 1, so it joins
    // smoothly with the empty frame and the finished robot. The clamp keeps the sine from going
    // negative.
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
        // The sparks wrap within y 20 to 160 and move down as visible grows, up as it shrinks. At
        // visible 0.5 the first is at 90, and the last, 124 + 70 = 194, wraps to 54 and lands at
        // 74.
        const double y = 20 + std::fmod(i * 31 + visible * 140, 140);
        p.drawEllipse(QPointF(kBase.x() - 18 + i * 9, y), 1.3, 1.3);
    }
}

} // namespace
} // namespace robot

using namespace robot;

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
    // Turning back by the lean cancels the rotation at the end of the body transform, so the hover
    // base stays level while the shell tips. Passing true combines with the painter's present
    // transform instead of replacing it.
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
    // Anchors are in frame coordinates, since the props are drawn without the body transform.
    // Palms go through the hand's transform and then the body's, and the forearm angles need the
    // lean added because they are measured inside the leaning body.
    const PropAnchors anchors{body.map(arms.left.hand.map(kPalm)),
                              body.map(arms.right.hand.map(kPalm)),
                              arms.left.forearm + pose.lean,
                              arms.right.forearm + pose.lean,
                              HeadTransform(frame).map(QPointF(0, -30)),
                              27 * pose.scale};
    p.save();
    p.setTransform(body, true);
    // Arms come after the head, so a raised arm passes in front of it.
    DrawArm(p, arms.left);
    DrawArm(p, arms.right);
    p.restore();
    DrawHeldProp(p, pose, anchors);
    p.save();
    p.setTransform(body, true);
    // Hands wait until the held prop is painted, so that they close over it; the front prop then
    // goes over the hands.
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
        // The mask below erases pixels, so the robot needs a layer of its own; applied to the
        // target it would also wipe the beam and whatever is behind it.
        QImage layer(p.device()->width(), p.device()->height(),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be cleared before painting.
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.setTransform(p.transform());
        DrawBody(lp, frame);
        // Only the part already beamed in shows, from the bottom up, with a bright edge.
        const double edge = kScaleOrigin.y() - (kScaleOrigin.y() - 20) * visible;
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // The edge climbs from kScaleOrigin's height at visible 0 to y 20 at visible 1.
        // DestinationIn keeps the layer in proportion to this gradient's alpha: clear 6 units
        // above the edge, full 6 units below, blended between.
        QLinearGradient reveal(0, edge - 6, 0, edge + 6);
        reveal.setColorAt(0, QColor(0, 0, 0, 0));
        reveal.setColorAt(1, QColor(0, 0, 0, 255));
        lp.fillRect(QRectF(0, 0, FrameSize().width(), FrameSize().height()), reveal);
        lp.end();
        p.save();
        // The layer already has the painter's transform baked in, so drawing it with that
        // transform still set would apply it twice.
        p.resetTransform();
        p.drawImage(0, 0, layer);
        p.restore();
    }
}

void RobotArt::DrawMouthImage(QPainter& p, Mouth mouth) const {
    p.save();
    // DrawMouthShape draws around the origin, so this puts the origin in the middle of the image,
    // at (10, 6).
    p.translate(MouthSize().width() / 2.0, MouthSize().height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kScreen);
    p.drawRoundedRect(QRectF(-8, -3.5, 16, 7), 2.5, 2.5);
    DrawMouthShape(p, mouth, Rest().smile);
    p.restore();
}

// Uses the same offset as the mouth in DrawHead, including the sideways shift of the face.
QPointF RobotArt::MouthCentre(const FrameState& frame) const {
    return HeadTransform(frame).map(kMouthAt + QPointF(FaceShift(frame.pose), 0));
}

Landmarks RobotArt::Locate(const FrameState& frame) const {
    const Pose& pose = frame.pose;
    const QTransform head = HeadTransform(frame);
    // Rotation and translation leave the determinant alone, so its root is the pose's scale: scale
    // 2 gives 4, then 2, and an eye radius of 4.5 becomes 9.
    const double scale = std::sqrt(std::fabs(head.determinant()));
    const auto feature = [&](QPointF at, double radius) {
        return Disc{head.map(at), radius * scale};
    };
    Landmarks marks;
    marks.head = head.map(QPointF(0, 0));
    marks.features = {feature(EyeCentre(pose, -1), 4.5), feature(EyeCentre(pose, 1), 4.5),
                      feature(kMouthAt + QPointF(FaceShift(pose), 0), 5)};
    const RobotArms arms = PlaceArms(pose);
    const QTransform body = BodyTransform(frame);
    const auto limb = [&](const ArmJoints& joints, Hand hand) {
        // In Qt the left factor of a product acts first: hand space to body space, then to the
        // frame. This matches the nesting of transforms in DrawBody.
        return Limb{body.map(ArmShape(joints)), (joints.hand * body).map(HandShape(hand)),
                    (joints.hand * body).map(kPalm)};
    };
    marks.left = limb(arms.left, pose.left.hand);
    marks.right = limb(arms.right, pose.right.hand);
    return marks;
}

} // namespace characters
