#include "Keys.h"

#include <cmath>
#include <numbers>

namespace characters {

double EaseInOut(double t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}

Keys& Keys::To(const Pose& pose, double ms) {
    keys_.push_back({DurationMs() + ms, pose});
    return *this;
}

Keys& Keys::Hold(double ms) {
    return To(Last(), ms);
}

Keys& Keys::Big(const Pose& pose, double ms) {
    const Pose from = Last();
    To(Blend(from, pose, -0.18), ms * 0.3);
    To(Blend(from, pose, 1.12), ms * 0.45);
    return To(pose, ms * 0.25);
}

Keys& Keys::Then(const Keys& more) {
    const double start = DurationMs();
    for (std::size_t i = 1; i < more.keys_.size(); ++i) {
        keys_.push_back({start + more.keys_[i].atMs, more.keys_[i].pose});
    }
    return *this;
}

Pose Keys::At(double ms) const {
    if (ms <= keys_.front().atMs) {
        return keys_.front().pose;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const KeyPose& next = keys_[i];
        if (ms <= next.atMs) {
            const KeyPose& prev = keys_[i - 1];
            const double span = next.atMs - prev.atMs;
            const double t = span > 0 ? (ms - prev.atMs) / span : 1;
            return Blend(prev.pose, next.pose, EaseInOut(t));
        }
    }
    return keys_.back().pose;
}

} // namespace characters
