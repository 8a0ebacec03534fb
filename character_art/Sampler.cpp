#include "Sampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace {

constexpr double kSwayPeriodMs = 1400;
constexpr double kVelocityWindowMs = 60;

// Appends the frames of one part. The first part starts on its first key; later parts start one
// frame in, since their first key is the frame before them.
void AddPart(const Keys& keys, bool first, std::vector<FrameState>& out) {
    const double duration = keys.DurationMs();
    const int steps = std::max(1, static_cast<int>(std::lround(duration / kFrameMs)));
    const int cycles =
        duration < 500 ? 0 : std::max(1, static_cast<int>(std::lround(duration / kSwayPeriodMs)));
    for (int i = first ? 0 : 1; i <= steps; ++i) {
        const double ms = duration * i / steps;
        FrameState frame;
        frame.pose = keys.At(ms);
        frame.phase = duration > 0 ? 2 * std::numbers::pi * cycles * ms / duration : 0;
        const Pose before = keys.At(ms - kVelocityWindowMs);
        frame.vx = (frame.pose.x - before.x) * 1000 / kVelocityWindowMs;
        frame.vy = (frame.pose.y - before.y) * 1000 / kVelocityWindowMs;
        out.push_back(frame);
    }
}

} // namespace

SampledAnimation Sample(const AnimationScript& animation) {
    SampledAnimation sampled;
    AddPart(animation.intro, true, sampled.frames);
    if (animation.loop) {
        sampled.loopStart = static_cast<int>(sampled.frames.size());
        AddPart(*animation.loop, false, sampled.frames);
        sampled.loopEnd = static_cast<int>(sampled.frames.size()) - 1;
    }
    if (animation.outro) {
        sampled.outroStart = static_cast<int>(sampled.frames.size());
        AddPart(*animation.outro, false, sampled.frames);
    }
    return sampled;
}

} // namespace characters
