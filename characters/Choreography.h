// Gestures both characters perform, written once over the shared pose; each character passes
// its own rest pose.
#pragma once

#include "characters/AnimationSpec.h"

namespace characters::choreography {

enum class Side { Left, Right, Up, Down };

AnimationSpec RestPose(const Pose& rest);
AnimationSpec Blink(const Pose& rest);
AnimationSpec Wave(const Pose& rest);
AnimationSpec Point(const Pose& rest, Side side);
AnimationSpec Look(const Pose& rest, Side side);
AnimationSpec Move(const Pose& rest, Side side);
AnimationSpec Explain(const Pose& rest);
AnimationSpec Surprised(const Pose& rest);
AnimationSpec Pleased(const Pose& rest);
AnimationSpec Sad(const Pose& rest);
// Looking around, with a blink.
AnimationSpec LookAround(const Pose& rest, const std::string& name);
// The speaking loop: the head keeps its angle so the mouth images sit on it.
AnimationSpec Speak(const Pose& rest);

// "Left", "Right", "Up", "Down".
const char* SideName(Side side);

} // namespace characters::choreography
