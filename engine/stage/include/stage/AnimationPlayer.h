// SPDX-License-Identifier: GPL-3.0-or-later
// Plays one animation frame by frame on the engine's clock: frame durations, branches taken by
// their percentages, and the exit frames when it is asked to finish early.
#pragma once

#include "charfile/CharacterModel.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class AnimationPlayer {
public:
    AnimationPlayer(const charfile::Animation& animation, std::mt19937& random, std::int64_t nowMs);

    // Steps through every frame that has ended by `nowMs`.
    void Advance(std::int64_t nowMs);
    // Goes to the current frame's exit frame and on through the exit path; without an exit
    // frame the animation ends at once.
    void Finish(std::int64_t nowMs);
    // While it gives way (another request waits, or it is only an idle), a branch back (a
    // loop) is not taken: the animation leaves through the exit frame instead, or goes on.
    void SetGivingWay(bool givingWay) { givingWay_ = givingWay; }

    bool Ended() const { return ended_; }
    const charfile::Animation& Played() const { return *animation_; }
    int FrameIndex() const { return frame_; }
    // When the current frame ends; once the animation has ended, when it ended.
    std::int64_t FrameEndMs() const;

private:
    void EndFrame(std::int64_t atMs);
    void EnterExit(int frame, std::int64_t atMs);
    int RollBranch(const charfile::Frame& frame);
    bool Valid(int frame) const;

    const charfile::Animation* animation_;
    std::mt19937* random_;
    int frame_ = 0;
    std::int64_t frameStartMs_;
    bool givingWay_ = false;
    bool exiting_ = false;
    bool ended_ = false;
    // Exit links already followed, so that exit paths cannot go round for ever.
    std::vector<bool> exitVisited_;
};

} // namespace engine
