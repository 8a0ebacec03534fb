// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of Genie's drawing, shared by its body and face files.
#pragma once

#include "Sampler.h"
#include "Tone.h"

#include <QTransform>

#include <cmath>

class QPainter;

namespace characters::genie {

inline const QColor kSkin(84, 146, 226);
inline const QColor kTurban(242, 158, 48);
inline const QColor kVest(182, 40, 58);
inline const QColor kGold(244, 188, 58);
inline const QColor kSmokeTip(196, 222, 250);
inline const QColor kEyeWhite(253, 251, 245);
inline const QColor kIris(126, 70, 36);
inline const QColor kBrow(30, 44, 96);
inline const QColor kMouthInside(98, 22, 44);
inline const QColor kTongue(230, 98, 112);

inline const QPointF kWaist(88, 116);
inline const QPointF kScaleOrigin(88, 162);
// The mouth's centre in the head's own space, before the face turns.
inline const QPointF kMouthAt(0, 16.0);

// From the frame to the upright torso (origin at the waist), floating gently up and down.
QTransform TorsoTransform(const FrameState& frame);
// From the frame to the head (origin at its centre).
QTransform HeadTransform(const FrameState& frame);

// The face's horizontal shift when it turns.
inline double FaceShift(const Pose& pose) {
    return pose.turn * 5.5;
}

// Whether the eye or ear on `side` (-1 the left of the screen, 1 the right) is on the far side
// of a turn: the side the face turns towards, which goes round out of view.
inline bool FarSide(const Pose& pose, double side) {
    return side * pose.turn > 0;
}

// Where each eye sits in the head's space: the eye on the far side of a turn is pressed
// towards the middle, as it goes round the head.
inline QPointF EyeCentre(const Pose& pose, double side) {
    const double pressed = FarSide(pose, side) ? 2.2 * std::fabs(pose.turn) : 0;
    return {FaceShift(pose) + side * (9.2 - pressed), 1.0};
}
inline QPointF NoseCentre(const Pose& pose) {
    return {FaceShift(pose) * 1.35, 10};
}

void DrawHead(QPainter& painter, const FrameState& frame);
// Draws `mouth` centred on the origin of the painter.
void DrawMouth(QPainter& painter, Mouth mouth, double smile);

} // namespace characters::genie
