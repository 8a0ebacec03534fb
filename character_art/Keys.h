// A run of key poses with times, and the eased pose at any moment between them.
#pragma once

#include "Pose.h"

#include <vector>

namespace characters {

struct KeyPose {
    double atMs = 0;
    Pose pose;
};

// Ease-in-out between two keys: slow out of the first, slow into the second.
double EaseInOut(double t);

class Keys {
public:
    explicit Keys(const Pose& start) : keys_{{0, start}} {}

    // Eases to `pose` over `ms`.
    Keys& To(const Pose& pose, double ms);
    // Stays on the last pose for `ms`.
    Keys& Hold(double ms);
    // A big move: a small wind-up the other way, the move past its goal, then settling on it.
    Keys& Big(const Pose& pose, double ms);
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
