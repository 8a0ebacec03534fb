// SPDX-License-Identifier: GPL-3.0-or-later
// A whole text synthesized at once, through the same synthesis thread and engines as speech:
// for writing sound files and for measuring what the engines make.
#pragma once

#include "voices/SynthesisSink.h"
#include "voices/VoiceMode.h"

#include <string>
#include <vector>

namespace voices {

struct Pcm {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    std::vector<WordMark> words;
    // The sound reached kMaxPcmSeconds and the rest of the text was left unsaid.
    bool cut = false;
};

inline constexpr int kMaxPcmSeconds = 600;

// Empty when the text has nothing to say or the voice is not installed.
Pcm SynthesizeToPcm(const std::u16string& text, const VoiceChoice& voice);

} // namespace voices
