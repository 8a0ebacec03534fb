// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of Robot's drawing, shared by its body and face files.
#pragma once

#include "Sampler.h"
#include "Tone.h"

#include <QTransform>

class QPainter;

namespace characters::robot {

inline const QColor kShell(240, 228, 204);
inline const QColor kOrange(236, 124, 52);
inline const QColor kJoint(168, 150, 140);
inline const QColor kScreen(34, 54, 66);
inline const QColor kGlow(140, 240, 200);

inline const QPointF kBase(72, 139);
inline const QPointF kScaleOrigin(72, 157);
// The mouth's centre in the head's own space, before the face turns.
inline const QPointF kMouthAt(0, 9);

// The face's horizontal shift on the screen when it turns.
inline double FaceShift(const Pose& pose) {
    return pose.turn * 5.0;
}

// Where each eye sits in the head's space, following the gaze: `side` is -1 for the eye on the
// left of the screen, 1 for the other.
inline QPointF EyeCentre(const Pose& pose, double side) {
    return {FaceShift(pose) + side * 8.5 + pose.lookX * 3.2, -2 + pose.lookY * 2.2};
}

// From the frame to the upright body (origin at its base), bobbing as it hovers.
QTransform BodyTransform(const FrameState& frame);
// From the frame to the head (origin at its centre).
QTransform HeadTransform(const FrameState& frame);

// The head with its antenna, ears and screen face.
void DrawHead(QPainter& painter, const FrameState& frame);
// Draws `mouth` centred on the origin of the painter, glowing.
void DrawMouthShape(QPainter& painter, Mouth mouth, double smile);

} // namespace characters::robot
