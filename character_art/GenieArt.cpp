// SPDX-License-Identifier: GPL-3.0-or-later
// Genie's body: the smoke tail, torso and vest, arms with bracelets, and the smoke it comes from.
#include "GenieArt.h"

#include "ArmGeometry.h"
#include "GenieParts.h"
#include "Props.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace genie {

// Draws the genie by chaining coordinate systems: the torso has its origin at the waist, the head
// hangs from the torso, and the arms are worked out in torso space. DrawBody paints back to front,
// so the order of its steps decides what covers what. Draw adds the smoke while the figure is only
// partly visible. MouthCentre and Locate paint nothing but use the same transforms and shapes, so
// a change of placement belongs in the shared helpers, where drawing and measuring both pick it
// up.
constexpr double kNeck = 32;
constexpr double kUpperArm = 17;
constexpr double kForearm = 16;
// The middle of a hand in its own space.
const QPointF kPalm(0, 5.5);

// Qt applies the last call to a point first: the body leans about the waist, is moved to its
// place, and is then scaled about kScaleOrigin, which therefore stays put at any scale.
QTransform TorsoTransform(const FrameState& frame) {
    const Pose& pose = frame.pose;
    // Bobs up and down with the phase. A sway of 1 gives 1.3 units either way, and a sway of 0
    // stops it.
    const double floating = -pose.sway * 1.3 * std::sin(frame.phase);
    QTransform t;
    t.translate(kScaleOrigin.x(), kScaleOrigin.y());
    t.scale(pose.scale, pose.scale);
    t.translate(-kScaleOrigin.x(), -kScaleOrigin.y());
    t.translate(kWaist.x() + pose.x, kWaist.y() + pose.y + floating);
    t.rotate(pose.lean);
    return t;
}

QTransform HeadTransform(const FrameState& frame) {
    const Pose& pose = frame.pose;
    QTransform t = TorsoTransform(frame);
    // The torso transform holds no squash, so the neck must be lowered here to stay on the body: a
    // squash of 0.1 puts it at 28.8, not 32. The head is moved but not deformed.
    t.translate(pose.headX, -kNeck * (1 - pose.squash) + pose.headY);
    t.rotate(pose.headTilt);
    // Moves the origin up to the middle of the head after the tilt, so the head turns about the
    // neck and not about its own centre.
    t.translate(0, -22);
    return t;
}

namespace {

// Uses the same factors as the scaling in DrawTorso, which keeps the shoulders on the body. With a
// squash of 0.1, (22, -27) becomes (22.88, -24.3).
QPointF Squashed(const Pose& pose, QPointF p) {
    return {p.x() * (1 + 0.4 * pose.squash), p.y() * (1 - pose.squash)};
}

// Walks down a bending centre line in 30 steps, keeping a point on either side at each, then joins
// the two sides into one outline. It expects a painter that is not leaning, since it adds its own
// lean.
void DrawTail(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    constexpr int kSteps = 30;
    constexpr double kLength = 52;
    // The tail lags behind sideways motion, by at most 0.6 radians, reached at a speed of 260. It
    // is multiplied by s below, so the waist end does not move.
    const double trail = -std::clamp(frame.vx / 260, -1.0, 1.0) * 0.6;
    // Leaning sweeps the tail the other way, further than the body turns.
    const double lean = -pose.lean * std::numbers::pi / 180 * 1.5;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    std::vector<QPointF> centre;
    QPointF at(0, -2);
    for (int i = 0; i <= kSteps; ++i) {
        const double s = static_cast<double>(i) / kSteps;
        // The cube keeps the upper tail nearly straight and curls the tip: 0.34 radians halfway
        // down, 2.7 at the end. Subtracting 2.6 * s delays the swing further down, so a wave runs
        // along the tail.
        const double theta = lean + 2.7 * std::pow(s, 3) +
                             pose.sway * 0.3 * std::sin(frame.phase - 2.6 * s) * (0.25 + s) +
                             trail * s;
        const QPointF dir(std::sin(theta), std::cos(theta));
        const QPointF normal(dir.y(), -dir.x());
        // Half the width: 16.9 at the waist, thinning to 1.4 at the tip, so the outline never
        // closes to nothing.
        const double half = 15.5 * std::pow(1 - s, 1.15) + 1.4;
        centre.push_back(at);
        left.push_back(at - normal * half);
        right.push_back(at + normal * half);
        at += dir * (kLength / kSteps) * (1 - pose.squash * 0.6);
    }
    QPainterPath tail(left.front());
    for (std::size_t i = 1; i < left.size(); ++i) {
        tail.lineTo(left[i]);
    }
    // Rounds the tip with a control point a little beyond the last centre point, in the direction
    // the tail was heading.
    tail.quadTo(centre.back() + (centre.back() - centre[centre.size() - 2]) * 1.2, right.back());
    // Counts down with an unsigned index: the test comes before the decrement, so index 0 is
    // visited and the loop stops without using a wrapped value.
    for (std::size_t i = right.size(); i-- > 0;) {
        tail.lineTo(right[i]);
    }
    tail.closeSubpath();
    QLinearGradient base(0, 0, 0, kLength);
    base.setColorAt(0, kSkin);
    base.setColorAt(1, kSmokeTip);
    QLinearGradient shade(0, 0, 0, kLength);
    shade.setColorAt(0, kSkin.darker(128));
    shade.setColorAt(1, kSmokeTip.darker(118));
    Paint(p, tail, {base, shade, kSkin.darker(190), Qt::white}, {{-3.2, -1}, 1.3, false});
    // Swirls in the smoke.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (auto [from, to, offset] : {std::tuple{4, 15, -0.35}, std::tuple{13, 24, 0.3}}) {
        // Left and right lie opposite each other about the centre, so this is the same offset the
        // loop applies through the right side; the sign flip makes the first point match the rest.
        QPainterPath swirl(centre[from] + (left[from] - centre[from]) * offset * -1);
        for (int i = from + 1; i <= to; ++i) {
            swirl.lineTo(centre[i] + (right[i] - centre[i]) * offset);
        }
        p.drawPath(swirl);
    }
}

QPainterPath TorsoShape() {
    QPainterPath torso(QPointF(-14, 2));
    torso.cubicTo(-19, -8, -27, -18, -25, -26);
    torso.quadTo(-23, -32, -9, -33);
    torso.lineTo(9, -33);
    torso.quadTo(23, -32, 25, -26);
    torso.cubicTo(27, -18, 19, -8, 14, 2);
    torso.closeSubpath();
    return torso;
}

void DrawTorso(QPainter& p, const FrameState& frame) {
    const Pose& pose = frame.pose;
    p.save();
    // The waist is the origin, so it stays where it is while the shoulders sink and widen.
    p.scale(1 + 0.4 * pose.squash, 1 - pose.squash);
    const QPainterPath torso = TorsoShape();
    // Painted before the torso, which then covers the lower end of the neck.
    Paint(p, Capsule({0, -28}, {0, -38}, 13), ToneOf(kSkin), {{-1.5, 0}, 1.3, false});
    Paint(p, torso, ToneOf(kSkin), {{-3, -2.5}, 1.4, false});
    // Pecs, lightly.
    p.setPen(QPen(kSkin.darker(150), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath chest(QPointF(-9, -19));
    chest.quadTo(-4, -16, 0, -19);
    chest.quadTo(4, -16, 9, -19);
    p.drawPath(chest);
    // The open vest, its two panels edged in gold.
    for (double side : {-1.0, 1.0}) {
        // Reaches out to 30, beyond the body, and is then cut to the torso's outline, so the outer
        // edge of the vest follows the body by itself.
        QPainterPath panel(QPointF(side * 30, -36));
        panel.lineTo(side * 7.5, -34);
        panel.cubicTo(side * 3, -22, side * 3, -10, side * 10, 3);
        panel.lineTo(side * 30, 4);
        panel.closeSubpath();
        const QPainterPath vest = torso.intersected(panel);
        Paint(p, vest, ToneOf(kVest), {{-2.5, -2}, 1.2, side < 0});
        QPainterPath trim(QPointF(side * 7.5, -33.5));
        trim.cubicTo(side * 3, -22, side * 3, -10, side * 10, 2.5);
        // The same line twice: the dark one is 3.0 wide and the gold one 1.7, which leaves a rim
        // of 0.65 on each side.
        p.setPen(QPen(kGold.darker(150), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(trim);
        p.setPen(QPen(kGold, 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(trim);
    }
    // The sash, knotted at one side.
    QPainterPath sash;
    sash.addRoundedRect(QRectF(-16.5, -5, 33, 9), 3, 3);
    Paint(p, sash, ToneOf(kGold), {{-1.5, -1.5}, 1.2, true});
    // Its ends swing after the body, half as far as the loose parts on the head.
    const QPointF swing =
        QTransform().rotate(-pose.lean).map(QPointF(frame.dragX, frame.dragY)) * 0.5;
    QPainterPath ends(QPointF(9, 2));
    // The root gets no swing, the control points half and the tips all of it, so the cloth bends
    // while staying attached under the knot.
    ends.cubicTo(QPointF(12, 7), QPointF(11, 11) + swing * 0.5, QPointF(14, 14) + swing);
    ends.lineTo(QPointF(17, 12) + swing);
    ends.cubicTo(QPointF(15, 8) + swing * 0.5, QPointF(15, 5), QPointF(13, 1));
    ends.closeSubpath();
    Paint(p, ends, ToneOf(kGold.darker(108)), {{-1, -1}, 1.0, false});
    QPainterPath knot;
    knot.addEllipse(QPointF(11, 0), 3.4, 3.6);
    Paint(p, knot, ToneOf(kGold), {{-1, -1}, 1.1, true});
    p.restore();
}

// These hands get the round palm and the finger creases; Relaxed and Open get the longer palm and
// none.
bool Closed(Hand hand) {
    return hand == Hand::Fist || hand == Hand::Point || hand == Hand::Thumb || hand == Hand::Hold;
}

// A hand in its own space: wrist at the origin, fingers along +y, thumb towards -x.
QPainterPath HandShape(Hand hand) {
    QPainterPath shape;
    const bool closed = Closed(hand);
    // Centred on the point kPalm names, which props and landmarks use; moving one means moving the
    // other.
    shape.addEllipse(QPointF(0, 5.5), closed ? 5.0 : 4.8, closed ? 5.0 : 5.6);
    switch (hand) {
    case Hand::Relaxed:
        shape = shape.united(Capsule({-3.2, 3.5}, {-5.2, 7.5}, 3.2));
        shape = shape.united(Capsule({0.5, 8}, {0.8, 11.5}, 4.6));
        break;
    case Hand::Open:
        for (auto [from, to] : {std::pair{QPointF(-3.1, 8.5), QPointF(-5.6, 14.8)},
                                std::pair{QPointF(-1.0, 9.5), QPointF(-1.9, 16.4)},
                                std::pair{QPointF(1.2, 9.5), QPointF(1.9, 16.4)},
                                std::pair{QPointF(3.2, 8.5), QPointF(5.4, 14.6)}}) {
            shape = shape.united(Capsule(from, to, 2.9));
        }
        shape = shape.united(Capsule({-3.5, 3.8}, {-8.6, 5.8}, 3.2));
        break;
    case Hand::Point:
        shape = shape.united(Capsule({1.2, 7}, {1.2, 17}, 3.0));
        break;
    case Hand::Thumb:
        shape = shape.united(Capsule({-3.2, 4.5}, {-9.2, 3.2}, 3.3));
        break;
    case Hand::Fist:
    case Hand::Hold:
        break;
    }
    // Merges the overlapping parts into one outline, so no lines show where fingers meet the palm.
    return shape.simplified();
}

void DrawHand(QPainter& p, Hand hand) {
    Paint(p, HandShape(hand), ToneOf(kSkin), {{-1.2, -1.2}, 1.2, false});
    if (Closed(hand)) {
        p.setPen(QPen(kSkin.darker(170), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-1.8, 8.6), QPointF(-1.8, 10.2));
        p.drawLine(QPointF(0.8, 9.0), QPointF(0.8, 10.4));
        // This crease is the thumb folded over the fist. Hand::Thumb has its thumb sticking out in
        // the shape already.
        if (hand != Hand::Thumb) {
            p.drawLine(QPointF(-4.2, 4.4), QPointF(-1.0, 6.6));
        }
    }
}

struct Arms {
    ArmJoints left;
    ArmJoints right;
};

// Joints are in torso space, with squash included but without the lean. Squash moves the shoulders
// only; the segment lengths passed on stay 17 and 16, so arms do not shrink with the body.
Arms PlaceArms(const Pose& pose) {
    const QPointF shoulder = Squashed(pose, {22, -27});
    return {PlaceArm({-shoulder.x(), shoulder.y()}, pose.left, true, kUpperArm, kForearm),
            PlaceArm(shoulder, pose.right, false, kUpperArm, kForearm)};
}

QPainterPath ArmShape(const ArmJoints& arm) {
    return Capsule(arm.shoulder, arm.elbow, 8.6)
        .united(Capsule(arm.elbow, arm.wrist, 7.4))
        .simplified();
}

void DrawArm(QPainter& p, const ArmJoints& arm) {
    Paint(p, ArmShape(arm), ToneOf(kSkin), {{-1.4, -1.6}, 1.3, false});
    // The direction from elbow to wrist at length 1. The lower limit avoids a division by zero if
    // the two points meet.
    const QPointF along =
        (arm.wrist - arm.elbow) /
        std::max(1e-6, std::hypot(arm.wrist.x() - arm.elbow.x(), arm.wrist.y() - arm.elbow.y()));
    const QPointF across(along.y(), -along.x());
    // Set back 2.6 from the wrist, so the hand, painted later, does not hide the bracelet.
    const QPointF band = arm.wrist - along * 2.6;
    Paint(p, Capsule(band - across * 4.4, band + across * 4.4, 3.4), ToneOf(kGold),
          {{-0.8, -0.8}, 1.0, false});
}

// Kept apart from DrawArm so that a held prop can be painted between arm and hand, with the
// fingers closing over it.
void DrawHands(QPainter& p, const Pose& pose, const Arms& arms) {
    for (auto [joints, arm] :
         {std::pair{arms.left, pose.left}, std::pair{arms.right, pose.right}}) {
        p.save();
        p.setTransform(joints.hand, true);
        DrawHand(p, arm.hand);
        p.restore();
    }
}

// Props are painted without the torso transform, so the points are mapped out of torso space here
// and the lean is added to the forearm angles.
PropAnchors Anchors(const FrameState& frame, const Arms& arms) {
    const Pose& pose = frame.pose;
    const QTransform torso = TorsoTransform(frame);
    const QTransform head = HeadTransform(frame);
    return {torso.map(arms.left.hand.map(kPalm)),
            torso.map(arms.right.hand.map(kPalm)),
            arms.left.forearm + pose.lean,
            arms.right.forearm + pose.lean,
            head.map(QPointF(0, -34)),
            22 * pose.scale};
}

// The puff the genie appears from and vanishes into: fullest halfway, a wisp at either end.
void DrawPuff(QPainter& p, double visible, double phase) {
    // Goes 0, 1, 0 as visible goes 0, 0.5, 1; at 0.1 it is already about 0.39. The clamp keeps the
    // sine from going negative, which the fractional power could not take.
    const double puff = std::pow(std::sin(std::numbers::pi * std::clamp(visible, 0.0, 1.0)), 0.8);
    if (puff <= 0.02) {
        return;
    }
    const Tone smoke{QColor(230, 240, 253), QColor(190, 210, 242), QColor(112, 146, 204),
                     Qt::white};
    constexpr struct {
        double x, y, r;
    } kBalls[] = {{-17, -2, 7}, {-8, -7, 9}, {3, -9, 10}, {13, -5, 8},
                  {20, -1, 6},  {-2, -1, 9}, {9, 0, 7}};
    QPainterPath cloud;
    // The balls overlap, and the default odd-even rule would leave holes where two of them cross.
    cloud.setFillRule(Qt::WindingFill);
    const double spread = 0.55 + 0.55 * puff;
    for (std::size_t i = 0; i < std::size(kBalls); ++i) {
        // Adding the index puts each ball at a different point of the wave, so the cloud churns
        // and does not slide as one piece.
        const double drift = std::sin(phase + i) * 1.2;
        const QPointF c =
            kScaleOrigin + QPointF(kBalls[i].x * spread + drift, kBalls[i].y * spread - 4);
        const double r = kBalls[i].r * (0.45 + 0.55 * puff);
        cloud.addEllipse(c, r * 1.15, r);
    }
    p.save();
    p.setOpacity(std::min(1.0, puff * 1.5));
    Paint(p, cloud.simplified(), smoke, {{-2.5, -2.5}, 1.2, true});
    p.restore();
}

} // namespace
} // namespace genie

using namespace genie;

Pose GenieArt::Rest() const {
    Pose rest;
    rest.left = {16, -34, 1, Hand::Relaxed};
    rest.right = {16, -34, 1, Hand::Relaxed};
    return rest;
}

// The arms are placed once, and the same joints serve the arms, the hands and the prop anchors, so
// a prop stays in the hand that holds it.
void GenieArt::DrawBody(QPainter& p, const FrameState& frame) const {
    const Pose& pose = frame.pose;
    const QTransform torso = TorsoTransform(frame);
    p.save();
    // Undoes the lean for the tail, which DrawTail then bends the opposite way; without this the
    // tail would turn stiffly with the body.
    p.setTransform(QTransform(torso).rotate(-pose.lean), true);
    DrawTail(p, frame);
    p.restore();
    p.save();
    p.setTransform(torso, true);
    DrawTorso(p, frame);
    p.restore();
    p.save();
    p.setTransform(HeadTransform(frame), true);
    DrawHead(p, frame);
    p.restore();
    const Arms arms = PlaceArms(pose);
    const PropAnchors anchors = Anchors(frame, arms);
    p.save();
    p.setTransform(torso, true);
    DrawArm(p, arms.left);
    DrawArm(p, arms.right);
    p.restore();
    DrawHeldProp(p, pose, anchors);
    p.save();
    p.setTransform(torso, true);
    DrawHands(p, pose, arms);
    p.restore();
    DrawFrontProp(p, pose, anchors);
}

void GenieArt::Draw(QPainter& p, const FrameState& frame) const {
    const double visible = frame.pose.visible;
    if (visible >= 1) {
        DrawBody(p, frame);
        return;
    }
    // Coming out of the smoke: the genie rises from the puff as a thin wisp that fills out, and
    // fades in as one layer.
    if (visible > 0.02) {
        // As large as the device in real pixels, because the painter may be scaled. The new
        // painter takes over its transform and hints to draw at the same place and quality.
        QImage layer(p.device()->width(), p.device()->height(),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.setTransform(p.transform());
        lp.translate(kScaleOrigin);
        // Grows about kScaleOrigin, in height faster than in width: at 0.5 the figure has 44% of
        // its width and 65% of its height.
        lp.scale(0.1 + 0.9 * std::pow(visible, 1.4), 0.3 + 0.7 * visible);
        lp.translate(-kScaleOrigin);
        DrawBody(lp, frame);
        lp.end();
        p.save();
        // The layer is already in device pixels; keeping the transform would scale it a second
        // time.
        p.resetTransform();
        // Nothing shows up to 0.0625, and the figure is opaque from 0.6875. Fading the finished
        // layer keeps hidden parts, such as the neck behind the torso, from showing through.
        p.setOpacity(std::clamp(visible * 1.6 - 0.1, 0.0, 1.0));
        p.drawImage(0, 0, layer);
        p.restore();
    }
    DrawPuff(p, visible, frame.phase);
}

// The strip of skin goes down first to cover the mouth already in the frame below. The rest pose's
// smile is used whatever the frame, since one image per mouth shape serves them all.
void GenieArt::DrawMouthImage(QPainter& p, Mouth mouth) const {
    const QPointF centre(MouthSize().width() / 2.0, MouthSize().height() / 2.0);
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    p.drawRoundedRect(QRectF(-9.2, -2.3, 18.4, 4.6), 2.3, 2.3);
    DrawMouth(p, mouth, Rest().smile);
    p.restore();
}

QPointF GenieArt::MouthCentre(const FrameState& frame) const {
    return HeadTransform(frame).map(kMouthAt + QPointF(FaceShift(frame.pose), 0));
}

Landmarks GenieArt::Locate(const FrameState& frame) const {
    const Pose& pose = frame.pose;
    const QTransform head = HeadTransform(frame);
    // Rotation leaves the determinant alone and scaling enters it squared, so the root is the
    // plain scale: at 1.04, an eye radius of 6.5 becomes 6.76.
    const double scale = std::sqrt(std::fabs(head.determinant()));
    const auto feature = [&](QPointF at, double radius) {
        return Disc{head.map(at), radius * scale};
    };
    Landmarks marks;
    marks.head = head.map(QPointF(0, 0));
    marks.features = {feature(EyeCentre(pose, -1), 6.5), feature(EyeCentre(pose, 1), 6.5),
                      feature(NoseCentre(pose), 3),
                      feature(kMouthAt + QPointF(FaceShift(pose), 0), 6)};
    const Arms arms = PlaceArms(pose);
    const QTransform torso = TorsoTransform(frame);
    const auto limb = [&](const ArmJoints& joints, Hand hand) {
        // In Qt's product the left transform acts first: hand space to torso space, then to the
        // frame. The shapes are those DrawArm and DrawHand paint.
        return Limb{torso.map(ArmShape(joints)), (joints.hand * torso).map(HandShape(hand)),
                    (joints.hand * torso).map(kPalm)};
    };
    marks.left = limb(arms.left, pose.left.hand);
    marks.right = limb(arms.right, pose.right.hand);
    return marks;
}

} // namespace characters
