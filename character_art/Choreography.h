// SPDX-License-Identifier: GPL-3.0-or-later
// Gestures both characters perform, written once over the shared pose; each character passes
// its own rest pose and the way its moves land.
#pragma once

#include "AnimationScript.h"

namespace characters::choreography {

enum class Side { Left, Right, Up, Down };

// `p` with `change` applied: key poses are written as differences from a pose.
template <typename Change> Pose With(Pose p, Change change) {
    change(p);
    return p;
}

// The rest pose gone from sight, where showing starts and hiding ends.
Pose Vanished(const Pose& rest);
// `p` with the eyes shut.
Pose Blinked(const Pose& p);

// A big move to `pose` over about `ms`, as the character makes one: with `Ease::Snap` a quick
// mechanical move past the goal and back; otherwise a wind-up the other way, the move past the
// goal and the settle.
Keys& Reach(Keys& keys, const Pose& pose, double ms, Ease manner);

AnimationScript RestPose(const Pose& rest);
// Breathing and floating at rest, round and round in a few slow frames.
AnimationScript Resting(const Pose& rest);
AnimationScript Blink(const Pose& rest);
AnimationScript Wave(const Pose& rest, Ease manner);
AnimationScript Point(const Pose& rest, Side side, Ease manner);
AnimationScript Look(const Pose& rest, Side side, Ease manner);
AnimationScript Move(const Pose& rest, Side side, Ease manner);
AnimationScript Explain(const Pose& rest, Ease manner);
AnimationScript Sad(const Pose& rest);
// Looking around, with a blink.
AnimationScript LookAround(const Pose& rest, const std::string& name, Ease manner);
// The speaking loop: the head keeps its angle so the mouth images sit on it.
AnimationScript Speak(const Pose& rest);

// "Left", "Right", "Up", "Down".
const char* SideName(Side side);

} // namespace characters::choreography
