// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/BalloonTimeline.h"

namespace engine {

// Tracks how far the words shown in a balloon count as read: Reveal queues each new end with its
// time, ReadEnd passes those at least kWordMs old, and Finish sets when to hide.
void BalloonTimeline::Reset() {
    *this = BalloonTimeline();
}

void BalloonTimeline::Reveal(std::size_t spokenEnd, std::int64_t nowMs) {
    if (spokenEnd > revealed_) {
        revealed_ = spokenEnd;
        shown_.push_back({spokenEnd, nowMs});
    }
}

std::size_t BalloonTimeline::ReadEnd(std::int64_t nowMs) {
    while (!shown_.empty() && nowMs - shown_.front().atMs >= kWordMs) {
        read_ = shown_.front().end;
        shown_.pop_front();
    }
    return read_;
}

void BalloonTimeline::Finish(std::int64_t nowMs) {
    hideMs_ = nowMs + kLastWordsMs;
}

} // namespace engine
