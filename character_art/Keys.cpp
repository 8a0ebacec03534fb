// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keys.h"

#include <cmath>
#include <numbers>

namespace characters {

// Times outside 0..1 are clamped, so a move ends exactly on its key, even with Snap.
double Eased(Ease ease, double t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::InOut:
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    case Ease::Out:
        return 1 - std::pow(1 - t, 3);
    case Ease::In:
        return t * t * t;
    case Ease::Snap: {
        // Out past the goal by about a tenth, back onto it.
        constexpr double kBack = 1.7;
        // u runs from -1 to 0, which makes the curve 0 at the start and 1 at the end. At t 0.5 it
        // is already 1.0875.
        const double u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    }
    return t;
}

// Takes a length but stores an absolute time, counted from the last key.
Keys& Keys::To(const Pose& pose, double ms, Ease ease) {
    keys_.push_back({DurationMs() + ms, pose, ease});
    return *this;
}

Keys& Keys::Hold(double ms) {
    return To(Last(), ms);
}

Keys& Keys::Big(const Pose& pose, double ms, double overshoot) {
    // A copy, because adding keys can move the vector's storage.
    const Pose from = Last();
    To(Blend(from, pose, -0.18), ms * 0.3);
    // Released from the wind-up, the move starts fast.
    To(Blend(from, pose, 1 + overshoot), ms * 0.45, Ease::Out);
    return To(pose, ms * 0.25);
}

Keys& Keys::Then(const Keys& more) {
    // Read before the loop, as each added key changes DurationMs.
    const double start = DurationMs();
    for (std::size_t i = 1; i < more.keys_.size(); ++i) {
        keys_.push_back({start + more.keys_[i].atMs, more.keys_[i].pose, more.keys_[i].ease});
    }
    return *this;
}

Pose Keys::At(double ms) const {
    if (ms <= keys_.front().atMs) {
        return keys_.front().pose;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const KeyPose& next = keys_[i];
        // Keys must be in time order. When two share a time, that moment shows the earlier one.
        if (ms <= next.atMs) {
            const KeyPose& prev = keys_[i - 1];
            const double span = next.atMs - prev.atMs;
            const double t = span > 0 ? (ms - prev.atMs) / span : 1;
            return Blend(prev.pose, next.pose, Eased(next.ease, t));
        }
    }
    return keys_.back().pose;
}

} // namespace characters
