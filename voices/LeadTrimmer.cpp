// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/LeadTrimmer.h"

#include <algorithm>

namespace voices {

// Drops the quiet start of a sound and passes on the rest from its first audible sample. Pass()
// slides a window over the samples, keeping it and its sum of squares between calls, so the lead
// may span many blocks. Once the window is loud enough, later blocks are returned untouched.
LeadTrimmer::LeadTrimmer(int sampleRate, bool trimming)
    : window_(std::max<std::size_t>(
          static_cast<std::size_t>(std::max(sampleRate, 0)) * kWindowMs / 1000, 1)),
      inLead_(trimming) {}

std::span<const std::int16_t> LeadTrimmer::Pass(std::span<const std::int16_t> samples) {
    if (!inLead_) {
        return samples;
    }
    // The energy of a window held at kAudible throughout; comparing sums of squares spares a
    // division and a root for each sample.
    const double enough = double{kAudible} * kAudible * static_cast<double>(window_);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        held_.push_back(samples[i]);
        sum_ += static_cast<double>(samples[i]) * samples[i];
        if (held_.size() > window_) {
            sum_ -= static_cast<double>(held_.front()) * held_.front();
            held_.pop_front();
        }
        if (held_.size() == window_ && sum_ >= enough) {
            // The sound began within the window, at its first audible sample.
            inLead_ = false;
            // This finds a sample whenever the window is loud enough: were all of them below
            // kAudible, their squares could not add up to `enough`.
            const auto first = std::find_if(held_.begin(), held_.end(), [](std::int16_t s) {
                return s >= kAudible || s <= -kAudible;
            });
            dropped_ += first - held_.begin();
            passed_.assign(first, held_.end());
            passed_.insert(passed_.end(), samples.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           samples.end());
            return passed_;
        }
        // The front sample of a full, quiet window is counted now and leaves held_ when the next
        // one arrives.
        if (held_.size() == window_) {
            ++dropped_;
        }
    }
    return {};
}

} // namespace voices
