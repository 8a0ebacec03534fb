// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/Glide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The speeding up and the slowing down each take this long, or under a third of a short glide:
// as long as the moving animations' wind-up and landing.
constexpr double kRampMs = 450;
constexpr double kRampShare = 0.35;
// The arc begins on ways longer than this, rises this much a pixel beyond it, up to its top.
constexpr double kArcFromPx = 100;
constexpr double kArcPerPx = 0.03;
constexpr double kArcMaxPx = 12;
// Where along the way the arc comes back down to it; the rest is the dip of the landing, which
// meets the arc without a kink.
constexpr double kArcEnd = 0.85;

// Progress through a ramp of speed rising as half a cosine, in units of its length and top
// speed, at `u` of it.
double Ramp(double u) {
    return u / 2 - std::sin(std::numbers::pi * u) / (2 * std::numbers::pi);
}

// Pixels off the way, down the screen, at `progress` of it, for an arc that rises `rise`.
double Across(double progress, double rise) {
    const double pi = std::numbers::pi;
    if (progress < kArcEnd) {
        return -rise * std::sin(pi * progress / kArcEnd);
    }
    return rise * (1 - kArcEnd) / kArcEnd * std::sin(pi * (progress - kArcEnd) / (1 - kArcEnd));
}

} // namespace

Glide::Glide(QPoint from, QPoint to, int speed) : from_(from), to_(to) {
    const QPoint delta = to - from;
    const double distance = std::hypot(delta.x(), delta.y());
    durationMs_ = std::max<std::int64_t>(1, std::llround(distance / (kPixelsPerMs * speed)));
    const double duration = static_cast<double>(durationMs_);
    rampMs_ = std::min(kRampMs, kRampShare * duration);
    // The ramps go at half the top speed on average, and the whole way takes the duration.
    topSpeed_ = 1 / (duration - rampMs_);
    if (distance > 0) {
        // Across the way and down the screen; a way straight up or down has no arc.
        across_ = QPointF(-delta.y(), delta.x()) / distance;
        if (across_.y() < 0) {
            across_ = -across_;
        }
        const double level = std::abs(delta.x()) / distance;
        rise_ = std::clamp((distance - kArcFromPx) * kArcPerPx, 0.0, kArcMaxPx) * level;
    }
}

double Glide::Progress(double elapsedMs) const {
    const double duration = static_cast<double>(durationMs_);
    if (elapsedMs <= 0) {
        return 0;
    }
    if (elapsedMs >= duration) {
        return 1;
    }
    if (elapsedMs < rampMs_) {
        return topSpeed_ * rampMs_ * Ramp(elapsedMs / rampMs_);
    }
    if (elapsedMs > duration - rampMs_) {
        return 1 - topSpeed_ * rampMs_ * Ramp((duration - elapsedMs) / rampMs_);
    }
    return topSpeed_ * (rampMs_ / 2 + elapsedMs - rampMs_);
}

QPointF Glide::Exact(double elapsedMs) const {
    const double done = Progress(elapsedMs);
    return QPointF(from_) + QPointF(to_ - from_) * done + across_ * Across(done, rise_);
}

QPoint Glide::At(std::int64_t elapsedMs) const {
    if (elapsedMs >= durationMs_) {
        return to_;
    }
    return Exact(static_cast<double>(elapsedMs)).toPoint();
}

} // namespace engine
