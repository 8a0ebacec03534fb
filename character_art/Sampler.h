// SPDX-License-Identifier: GPL-3.0-or-later
// Turns key poses into frames: the pose of each frame with its parts overlapping in time, the
// phase of the secondary motion, how fast the body moves, and how far loose parts trail.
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
    // How far loose parts hung from the head (a tassel, an antenna's tip) are left behind it, in
    // pixels: they lag while the head moves and swing on past when it stops. None on the first
    // and last frames.
    double dragX = 0;
    double dragY = 0;
};

struct SampledAnimation {
    std::vector<FrameState> frames;
    // Inclusive frame range of the loop, -1 when the animation does not loop.
    int loopStart = -1;
    int loopEnd = -1;
    // First frame of the way out of the loop, -1 when there is none.
    int outroStart = -1;
    int frameMs = kFrameMs;
};

// The pose at `ms` of `keys` as the frames show it: the eyes get there a little before the
// head, the head a little after the body, the forearms after the upper arms. Every part is on
// its key at the first and the last moment.
Pose Overlapped(const Keys& keys, double ms);

SampledAnimation Sample(const AnimationScript& animation);

} // namespace characters
