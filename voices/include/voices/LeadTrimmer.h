// SPDX-License-Identifier: GPL-3.0-or-later
// The silence a text's sound begins with, dropped: flite's and Festival's voices begin each
// utterance with a pause of about 0.2 s, which would hold back the first word by as much. The
// sound starts where it first stays audible for a millisecond, as sox's silence effect finds
// it, which leaves no more silence before the first word than espeak-ng's own lead (bench/run).
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace voices {

class LeadTrimmer {
public:
    // The level of audible sound: 1 % of full scale.
    static constexpr int kAudible = 328;
    // The window whose root mean square says that sound has begun.
    static constexpr int kWindowMs = 20;

    // `trimming` false: every sample passes as it is.
    LeadTrimmer(int sampleRate, bool trimming);

    // What of `samples`, which follow those passed before, is to be written: nothing while all
    // so far is silence, then everything from where the sound began.
    std::span<const std::int16_t> Pass(std::span<const std::int16_t> samples);
    bool InLead() const { return inLead_; }
    // How many samples were dropped.
    std::int64_t Dropped() const { return dropped_; }

private:
    std::size_t window_;
    bool inLead_;
    std::int64_t dropped_ = 0;
    // The window's samples and the sum of their squares, and what is passed once sound began.
    std::deque<std::int16_t> held_;
    double sum_ = 0;
    std::vector<std::int16_t> passed_;
};

} // namespace voices
