// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/AnimationPlayer.h"

namespace engine {
namespace {

// Past this lag the player stops catching up frame by frame and goes on from now (a suspended
// machine, a clock jump).
constexpr std::int64_t kMaxLagMs = 60'000;

} // namespace

AnimationPlayer::AnimationPlayer(const charfile::Animation& animation, std::mt19937& random,
                                 std::int64_t nowMs)
    : animation_(&animation), random_(&random), frameStartMs_(nowMs),
      ended_(animation.frames.empty()), exitVisited_(animation.frames.size(), false) {}

// Once ended this is the moment it ended, not a frame's end, and RequestQueue starts a return
// animation from it.
std::int64_t AnimationPlayer::FrameEndMs() const {
    return frameStartMs_ + (ended_ ? 0 : animation_->frames[frame_].durationMs);
}

void AnimationPlayer::Advance(std::int64_t nowMs) {
    // A file's zero-length frames cannot form a cycle (the reader refuses that); a model made
    // some other way is ended rather than spun on.
    std::size_t zeroSteps = 0;
    while (!ended_ && FrameEndMs() <= nowMs) {
        // The frame is moved so that it ends exactly at `nowMs`: one of 100 ms found 70 s late
        // gets a start of now − 100 and gives one step instead of the hundreds it missed.
        if (nowMs - FrameEndMs() > kMaxLagMs) {
            frameStartMs_ = nowMs - animation_->frames[frame_].durationMs;
        }
        zeroSteps = animation_->frames[frame_].durationMs == 0 ? zeroSteps + 1 : 0;
        // More zero-length frames in a row than the animation has means one came round twice: with
        // three frames, the fourth in a row ends it.
        if (zeroSteps > animation_->frames.size()) {
            ended_ = true;
            break;
        }
        // The next frame starts when this one was due to end, not at `nowMs`, so late wakes do not
        // add up to a slower animation.
        EndFrame(FrameEndMs());
    }
}

// Leaves from the current frame at once, without waiting for its end. With no usable exit frame
// the animation ends where it stands. A second call changes nothing.
void AnimationPlayer::Finish(std::int64_t nowMs) {
    if (ended_ || exiting_) {
        return;
    }
    const std::optional<int> exit = animation_->frames[frame_].exitFrame;
    if (exit && Valid(*exit)) {
        EnterExit(*exit, nowMs);
    } else {
        ended_ = true;
        frameStartMs_ = nowMs;
    }
}

void AnimationPlayer::EndFrame(std::int64_t atMs) {
    const charfile::Frame& frame = animation_->frames[frame_];
    int next = frame_ + 1;
    if (exiting_) {
        // An exit frame is followed only the first time. Exits that lead round in a circle then
        // fall through to the frame after, and so run out at the end.
        if (frame.exitFrame && Valid(*frame.exitFrame) && !exitVisited_[*frame.exitFrame]) {
            next = *frame.exitFrame;
            exitVisited_[next] = true;
        }
    } else {
        const int branch = RollBranch(frame);
        // A branch to this frame or an earlier one would loop, so when giving way the exit is
        // taken instead, or the next frame without one. Branches forward are still followed.
        if (branch >= 0 && givingWay_ && branch <= frame_) {
            if (frame.exitFrame && Valid(*frame.exitFrame)) {
                EnterExit(*frame.exitFrame, atMs);
                return;
            }
        } else if (branch >= 0) {
            next = branch;
        }
    }
    if (!Valid(next)) {
        ended_ = true;
        frameStartMs_ = atMs;
        return;
    }
    frame_ = next;
    frameStartMs_ = atMs;
}

void AnimationPlayer::EnterExit(int frame, std::int64_t atMs) {
    exiting_ = true;
    exitVisited_[frame] = true;
    frame_ = frame;
    frameStartMs_ = atMs;
}

int AnimationPlayer::RollBranch(const charfile::Frame& frame) {
    if (frame.branches.empty()) {
        return -1;
    }
    // The percentages are stacked up: with branches of 30 and 50, rolls 0–29 take the first, 30–79
    // the second, and 80–99 neither.
    const int roll = std::uniform_int_distribution<int>(0, 99)(*random_);
    int below = 0;
    for (const charfile::Branch& branch : frame.branches) {
        below += branch.percent;
        if (roll < below) {
            return branch.toFrame;
        }
    }
    return -1;
}

bool AnimationPlayer::Valid(int frame) const {
    return frame >= 0 && static_cast<std::size_t>(frame) < animation_->frames.size();
}

} // namespace engine
