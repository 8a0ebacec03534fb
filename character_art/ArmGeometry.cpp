// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmGeometry.h"

#include <cmath>
#include <numbers>

namespace characters {
namespace {

// The unit vector at `degrees` from straight down, turning outwards for the chosen side.
QPointF Direction(double degrees, bool screenLeft) {
    const double a = degrees * std::numbers::pi / 180;
    return {(screenLeft ? -1 : 1) * std::sin(a), std::cos(a)};
}

} // namespace

// Works from the shoulder outwards: `reach` lengthens the upper arm alone, and the forearm's angle
// adds `bend` to `raise`, so raise 96 with bend -6 leaves the forearm at 90, level.
ArmJoints PlaceArm(QPointF shoulder, const Arm& arm, bool screenLeft, double upperLength,
                   double forearmLength) {
    ArmJoints joints;
    joints.shoulder = shoulder;
    joints.elbow = shoulder + Direction(arm.raise, screenLeft) * upperLength * arm.reach;
    const double forearm = arm.raise + arm.bend;
    joints.wrist = joints.elbow + Direction(forearm, screenLeft) * forearmLength;
    joints.forearm = screenLeft ? forearm : -forearm;
    // QTransform applies the last call first: a point is mirrored, then rotated, then moved to the
    // wrist.
    joints.hand.translate(joints.wrist.x(), joints.wrist.y());
    joints.hand.rotate(joints.forearm);
    if (screenLeft) {
        joints.hand.scale(-1, 1);
    }
    return joints;
}

} // namespace characters
