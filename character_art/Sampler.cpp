// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace {

constexpr double kSwayPeriodMs = 1400;
constexpr double kVelocityWindowMs = 60;
constexpr double kEyeLeadMs = 90;
constexpr double kHeadLagMs = 50;
constexpr double kForearmLagMs = 80;

// The loose parts swing as a soft spring: about two and a half swings a second, each a good
// deal smaller than the last.
constexpr double kSpringHz = 2.4;
constexpr double kSpringDamping = 0.28;
constexpr double kSpringStepMs = 5;
// Swing and trail die away over the last frames, so an animation ends still.
constexpr double kSettleMs = 3 * kFrameMs;

// Roughly where the top of the head is, in pixels from where it is at rest, for both
// characters: they carry it a little over fifty pixels above the point they lean about.
void HeadTop(const Pose& pose, double& x, double& y) {
    x = pose.x + pose.headX + 0.9 * pose.lean + 0.7 * pose.headTilt + 3 * pose.turn;
    y = pose.y + pose.headY + 40 * pose.squash;
}

// Appends the frames of one part. The first part starts on its first key; later parts start one
// frame in, since their first key is the frame before them.
void AddPart(const Keys& keys, bool first, int frameMs, std::vector<FrameState>& out) {
    const double duration = keys.DurationMs();
    const int steps = std::max(1, static_cast<int>(std::lround(duration / frameMs)));
    const int cycles =
        duration < 500 ? 0 : std::max(1, static_cast<int>(std::lround(duration / kSwayPeriodMs)));
    for (int i = first ? 0 : 1; i <= steps; ++i) {
        const double ms = duration * i / steps;
        FrameState frame;
        frame.pose = Overlapped(keys, ms);
        frame.phase = duration > 0 ? 2 * std::numbers::pi * cycles * ms / duration : 0;
        const Pose before = keys.At(ms - kVelocityWindowMs);
        frame.vx = (frame.pose.x - before.x) * 1000 / kVelocityWindowMs;
        frame.vy = (frame.pose.y - before.y) * 1000 / kVelocityWindowMs;
        out.push_back(frame);
    }
}

struct Spring {
    // The loose end's place and speed, in pixels from the head's rest and pixels a millisecond.
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
};

// Runs the spring from frame `from` to frame `to` (inclusive) and writes each frame's drag.
void Swing(Spring& spring, std::vector<FrameState>& frames, int from, int to, int previous,
           int frameMs) {
    const double omega = 2 * std::numbers::pi * kSpringHz / 1000;
    double px = 0;
    double py = 0;
    HeadTop(frames[previous].pose, px, py);
    for (int f = from; f <= to; ++f) {
        double nx = 0;
        double ny = 0;
        HeadTop(frames[f].pose, nx, ny);
        const int steps = static_cast<int>(frameMs / kSpringStepMs);
        const double headVx = (nx - px) / frameMs;
        const double headVy = (ny - py) / frameMs;
        for (int s = 1; s <= steps; ++s) {
            const double hx = px + (nx - px) * s / steps;
            const double hy = py + (ny - py) * s / steps;
            spring.vx += (omega * omega * (hx - spring.x) -
                          2 * kSpringDamping * omega * (spring.vx - headVx)) *
                         kSpringStepMs;
            spring.vy += (omega * omega * (hy - spring.y) -
                          2 * kSpringDamping * omega * (spring.vy - headVy)) *
                         kSpringStepMs;
            spring.x += spring.vx * kSpringStepMs;
            spring.y += spring.vy * kSpringStepMs;
        }
        frames[f].dragX = spring.x - nx;
        frames[f].dragY = spring.y - ny;
        px = nx;
        py = ny;
    }
}

void AddDrag(SampledAnimation& sampled) {
    std::vector<FrameState>& frames = sampled.frames;
    const int last = static_cast<int>(frames.size()) - 1;
    if (last < 1) {
        return;
    }
    Spring spring;
    HeadTop(frames[0].pose, spring.x, spring.y);
    const int introEnd = sampled.loopStart >= 0 ? sampled.loopStart - 1 : last;
    const int ms = sampled.frameMs;
    Swing(spring, frames, 1, introEnd, 0, ms);
    if (sampled.loopStart >= 0) {
        // The loop swings the second time round as it will every time after.
        Swing(spring, frames, sampled.loopStart, sampled.loopEnd, sampled.loopStart - 1, ms);
        Swing(spring, frames, sampled.loopStart, sampled.loopEnd, sampled.loopEnd, ms);
        if (sampled.outroStart >= 0) {
            Swing(spring, frames, sampled.outroStart, last, sampled.loopEnd, ms);
        }
    }
}

// What trails and swings comes to rest over the last frames, so that an animation that ends
// on the rest pose ends on exactly its picture.
void Settle(SampledAnimation& sampled) {
    std::vector<FrameState>& frames = sampled.frames;
    const int last = static_cast<int>(frames.size()) - 1;
    if (sampled.loopStart >= 0 && sampled.outroStart < 0) {
        return;
    }
    for (int f = 0; f <= last; ++f) {
        const double left = (last - f) * static_cast<double>(sampled.frameMs) / kSettleMs;
        const double keep = left >= 1 ? 1 : left * left * (3 - 2 * left);
        frames[f].dragX *= keep;
        frames[f].dragY *= keep;
        frames[f].vx *= keep;
        frames[f].vy *= keep;
    }
}

} // namespace

Pose Overlapped(const Keys& keys, double ms) {
    const double end = keys.DurationMs();
    Pose pose = keys.At(ms);
    const Pose ahead = keys.At(ms + std::min(kEyeLeadMs, std::max(0.0, ms)));
    pose.lookX = ahead.lookX;
    pose.lookY = ahead.lookY;
    const double headLag = std::clamp(end - ms, 0.0, kHeadLagMs);
    const Pose head = keys.At(ms - headLag);
    pose.headTilt = head.headTilt;
    pose.headX = head.headX;
    pose.headY = head.headY;
    pose.turn = head.turn;
    const Pose arms = keys.At(ms - std::clamp(end - ms, 0.0, kForearmLagMs));
    pose.left.bend = arms.left.bend;
    pose.right.bend = arms.right.bend;
    return pose;
}

SampledAnimation Sample(const AnimationScript& animation) {
    SampledAnimation sampled;
    sampled.frameMs = animation.frameMs;
    AddPart(animation.intro, true, sampled.frameMs, sampled.frames);
    if (animation.loop) {
        sampled.loopStart = static_cast<int>(sampled.frames.size());
        AddPart(*animation.loop, false, sampled.frameMs, sampled.frames);
        sampled.loopEnd = static_cast<int>(sampled.frames.size()) - 1;
    }
    if (animation.outro) {
        sampled.outroStart = static_cast<int>(sampled.frames.size());
        AddPart(*animation.outro, false, sampled.frameMs, sampled.frames);
    }
    AddDrag(sampled);
    Settle(sampled);
    return sampled;
}

} // namespace characters
