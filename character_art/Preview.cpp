// SPDX-License-Identifier: GPL-3.0-or-later
#include "Preview.h"

#include "ViewedFrame.h"

namespace characters {
namespace {

// Turns an animation into the images a viewer sees in one showing. Frames are first picked as
// pointers into the sampled animation, then drawn; the return animation and a pause follow. The
// number of images so far goes to ViewedFrame as a running index, which carries on through the
// return.
constexpr int kLoopRounds = 2;
constexpr int kPauseFrames = 6;

} // namespace

std::vector<QImage> PreviewFrames(const CharacterDesign& character,
                                  const AnimationScript& animation) {
    const SampledAnimation sampled = Sample(animation);
    std::vector<const FrameState*> played;
    const auto play = [&](const std::vector<FrameState>& frames, int from, int to) {
        for (int f = from; f <= to; ++f) {
            played.push_back(&frames[f]);
        }
    };
    const int last = static_cast<int>(sampled.frames.size()) - 1;
    if (sampled.loopStart < 0) {
        play(sampled.frames, 0, last);
    } else {
        // The first round includes the lead-in. With a loop of 4 to 9 and an outro of 10 to 14,
        // the order is 0-9, 4-9, 10-14: 21 frames.
        play(sampled.frames, 0, sampled.loopEnd);
        for (int round = 1; round < kLoopRounds; ++round) {
            play(sampled.frames, sampled.loopStart, sampled.loopEnd);
        }
        if (sampled.outroStart >= 0) {
            play(sampled.frames, sampled.outroStart, last);
        }
    }
    std::vector<QImage> images;
    for (const FrameState* frame : played) {
        images.push_back(
            ViewedFrame(*character.art, animation, *frame, static_cast<int>(images.size())));
    }
    if (const AnimationScript* back = character.Find(animation.returnName)) {
        const SampledAnimation returning = Sample(*back);
        // Starts at 1, leaving out the return's opening frame.
        for (std::size_t f = 1; f < returning.frames.size(); ++f) {
            images.push_back(ViewedFrame(*character.art, *back, returning.frames[f],
                                         static_cast<int>(images.size())));
        }
    }
    for (int i = 0; i < kPauseFrames; ++i) {
        // Needs at least one image; the repeats share its pixels.
        images.push_back(images.back());
    }
    return images;
}

} // namespace characters
