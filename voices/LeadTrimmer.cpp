// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/LeadTrimmer.h"

#include <algorithm>
#include <cstdlib>

namespace voices {

LeadTrimmer::LeadTrimmer(int sampleRate, bool trimming)
    : lasting_(std::max<std::size_t>(
          static_cast<std::size_t>(std::max(sampleRate, 0)) * kLastingMs / 1000, 1)),
      inLead_(trimming) {}

std::span<const std::int16_t> LeadTrimmer::Pass(std::span<const std::int16_t> samples) {
    if (!inLead_) {
        return samples;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < kAudible) {
            dropped_ += static_cast<std::int64_t>(run_.size()) + 1;
            run_.clear();
            continue;
        }
        run_.push_back(samples[i]);
        if (run_.size() == lasting_) {
            inLead_ = false;
            passed_ = std::move(run_);
            passed_.insert(passed_.end(), samples.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           samples.end());
            return passed_;
        }
    }
    return {};
}

} // namespace voices
