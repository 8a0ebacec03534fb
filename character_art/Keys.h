// SPDX-License-Identifier: GPL-3.0-or-later
// A run of key poses with times, and the eased pose at any moment between them.
#pragma once

#include "Pose.h"

#include <vector>

namespace characters {

// How a move leaves one key and reaches the next.
enum class Ease {
    // Slow out of the first key and into the second: the default, a move that starts and
    // stops softly.
    InOut,
    // Quick out of the first key and slow into the second: a move that lands gently.
    Out,
    // Slow out of the first key and quick into the second: a move that hits its goal.
    In,
    // Quick, a little past the goal and back: the robot's mechanical stop.
    Snap,
};

struct KeyPose {
    double atMs = 0;
    Pose pose;
    // How the move into this key runs.
    Ease ease = Ease::InOut;
};

// How far along a move is, 0..1 (Snap goes past 1 before it settles), at `t` of its time.
double Eased(Ease ease, double t);

class Keys {
public:
    explicit Keys(const Pose& start) : keys_{{0, start}} {}

    // Moves to `pose` over `ms`.
    Keys& To(const Pose& pose, double ms, Ease ease = Ease::InOut);
    // Stays on the last pose for `ms`.
    Keys& Hold(double ms);
    // A big move: a small wind-up the other way, the move past its goal (by `overshoot` of the
    // way), then settling on it.
    Keys& Big(const Pose& pose, double ms, double overshoot = 0.12);
    // Goes on with the keys of `more` after its first, which is where these end.
    Keys& Then(const Keys& more);

    const Pose& Last() const { return keys_.back().pose; }
    double DurationMs() const { return keys_.back().atMs; }
    // The pose at `ms`, clamped to the first and last keys.
    Pose At(double ms) const;

private:
    std::vector<KeyPose> keys_;
};

} // namespace characters
