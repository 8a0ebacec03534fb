// Gestures both characters perform, written once over the shared pose; each character passes
// its own rest pose.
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

AnimationScript RestPose(const Pose& rest);
AnimationScript Blink(const Pose& rest);
AnimationScript Wave(const Pose& rest);
AnimationScript Point(const Pose& rest, Side side);
AnimationScript Look(const Pose& rest, Side side);
AnimationScript Move(const Pose& rest, Side side);
AnimationScript Explain(const Pose& rest);
AnimationScript Surprised(const Pose& rest);
AnimationScript Pleased(const Pose& rest);
AnimationScript Sad(const Pose& rest);
// Looking around, with a blink.
AnimationScript LookAround(const Pose& rest, const std::string& name);
// The speaking loop: the head keeps its angle so the mouth images sit on it.
AnimationScript Speak(const Pose& rest);

// "Left", "Right", "Up", "Down".
const char* SideName(Side side);

} // namespace characters::choreography
