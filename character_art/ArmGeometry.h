// SPDX-License-Identifier: GPL-3.0-or-later
// Where an arm's joints fall for its angles.
#pragma once

#include "Pose.h"

#include <QPointF>
#include <QTransform>

namespace characters {

struct ArmJoints {
    QPointF shoulder;
    QPointF elbow;
    QPointF wrist;
    // The forearm's direction in degrees clockwise from straight down.
    double forearm = 0;
    // From the hand's own drawing space (wrist at the origin, fingers along +y, thumb towards
    // -x) to the arm's space; mirrored for the arm on the left of the screen.
    QTransform hand;
};

// `screenLeft` mirrors the angles so that raising moves the arm outwards on either side.
ArmJoints PlaceArm(QPointF shoulder, const Arm& arm, bool screenLeft, double upperLength,
                   double forearmLength);

} // namespace characters
