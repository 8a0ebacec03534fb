// Turns key poses into frames: the pose of each frame, the phase of the secondary motion and
// how fast the body moves (for follow-through).
#pragma once

#include "AnimationScript.h"

#include <vector>

namespace characters {

struct FrameState {
    Pose pose;
    // Radians of the secondary motion's cycle; whole cycles fit each part of an animation, so
    // loops and the rest pose meet without a jump.
    double phase = 0;
    // The body's speed in pixels a second, for parts that trail behind.
    double vx = 0;
    double vy = 0;
};

struct SampledAnimation {
    std::vector<FrameState> frames;
    // Inclusive frame range of the loop, -1 when the animation does not loop.
    int loopStart = -1;
    int loopEnd = -1;
    // First frame of the way out of the loop, -1 when there is none.
    int outroStart = -1;
};

inline constexpr int kFrameMs = 75;

SampledAnimation Sample(const AnimationScript& animation);

} // namespace characters
