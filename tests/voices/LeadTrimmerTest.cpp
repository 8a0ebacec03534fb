// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/LeadTrimmer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voices {
namespace {

// Feeds made-up sound to a LeadTrimmer and checks how many samples it drops before the sound
// begins. Sound builds the samples from runs of one level, and Trimmed passes them on in pieces
// and joins what comes out. Each case is run whole and in pieces of 7, so the result may not
// depend on how the sound is cut. A trimmer remembers where it is between calls to Pass, so each
// run needs a new one.
constexpr int kRate = 8000; // the window is 160 samples

// Each pair is a count and a level: {{500, 0}, {4, 2000}} gives 504 samples, the last four loud.
std::vector<std::int16_t> Sound(std::initializer_list<std::pair<int, std::int16_t>> runs) {
    std::vector<std::int16_t> samples;
    for (const auto& [count, level] : runs) {
        samples.insert(samples.end(), static_cast<std::size_t>(count), level);
    }
    return samples;
}

// Everything passed, the samples fed `chunk` at a time.
std::vector<std::int16_t> Trimmed(LeadTrimmer& lead, const std::vector<std::int16_t>& samples,
                                  std::size_t chunk) {
    std::vector<std::int16_t> passed;
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        // The last piece may be short, and a subspan past the end is undefined: 220 samples in
        // sevens make 31 whole pieces and one of 3.
        const auto piece = std::span(samples).subspan(at, std::min(chunk, samples.size() - at));
        const auto out = lead.Pass(piece);
        passed.insert(passed.end(), out.begin(), out.end());
    }
    return passed;
}

TEST(LeadTrimmer, DropsTheSilenceBeforeTheSoundAndNothingAfter) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> samples;
        bool trimming;
        std::int64_t dropped;
    };
    // The level is judged by magnitude and lies between 327 and 328, so the run at -328 counts as
    // sound. The cut falls on the first loud sample and not on a window's edge: 2000 and 500 are
    // no multiples of 160. In the murmur case 1000 + 400 samples go.
    const std::vector<Case> cases{
        {"a pause, then speech with a pause inside",
         Sound({{2000, 10}, {400, 2000}, {500, 0}, {400, 2000}}), true, 2000},
        {"a faint murmur before the sound does not begin it",
         Sound({{1000, 0}, {400, 300}, {300, 2000}}), true, 1400},
        {"quiet sound just below the level is silence", Sound({{500, 327}, {200, -328}}), true,
         500},
        {"sound from the first sample", Sound({{200, -2000}, {20, 0}}), true, 0},
        {"a later piece of the text keeps its pause", Sound({{200, 0}, {20, 2000}}), false, 0},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {c.samples.size(), std::size_t{7}}) {
            LeadTrimmer lead(kRate, c.trimming);
            const std::vector<std::int16_t> passed = Trimmed(lead, c.samples, chunk);
            EXPECT_FALSE(lead.InLead()) << c.name << ", chunk " << chunk;
            EXPECT_EQ(lead.Dropped(), c.dropped) << c.name << ", chunk " << chunk;
            // Nothing may vanish uncounted: the first case has 3300 samples, so 2000 dropped
            // leaves 1300 passed.
            EXPECT_EQ(passed.size() + static_cast<std::size_t>(c.dropped), c.samples.size())
                << c.name << ", chunk " << chunk;
        }
    }
}

TEST(LeadTrimmer, AClickAloneIsHeldBackUntilSoundFollows) {
    LeadTrimmer lead(kRate, true);
    // Four loud samples are too few to count as sound, yet they are kept, not dropped.
    EXPECT_TRUE(lead.Pass(Sound({{500, 0}, {4, 2000}})).empty());
    EXPECT_TRUE(lead.InLead());
    // Within the same window: passed from the click, which begins the window's sound.
    EXPECT_EQ(lead.Pass(Sound({{100, 5000}})).size(), 104u);
    // Of 604 samples fed, 104 were passed, so the held click is not counted as silence.
    EXPECT_EQ(lead.Dropped(), 500);
}

} // namespace
} // namespace voices
