// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng: its voices as modes, and a piece of text synthesized into a sink. The library
// keeps global state and is not thread-safe, so every call goes through one lock here.
#pragma once

#include "voices/SynthesisSink.h"
#include "voices/TextPieces.h"
#include "voices/VoiceMode.h"

#include <mutex>
#include <string>
#include <vector>

namespace voices {

class EspeakEngine {
public:
    static EspeakEngine& Instance();

    EspeakEngine(const EspeakEngine&) = delete;
    EspeakEngine& operator=(const EspeakEngine&) = delete;

    // False when the library or its data could not be set up; it then lists no modes.
    bool Installed() const { return sampleRate_ > 0; }
    // The rate of every sound it makes; 0 when it is not installed.
    int SampleRate() const { return sampleRate_; }
    const std::vector<VoiceMode>& Modes() const { return modes_; }
    const std::string& Version() const { return version_; }

    // The text is plain text: no markup of any kind is switched on. False when no voice could
    // be chosen for `voice` (nor the English fallback for a language).
    bool Speak(std::u16string_view text, const TextPiece& piece, const VoiceChoice& voice,
               SinkWriter& out);

private:
    EspeakEngine();
    ~EspeakEngine();

    bool Select(const VoiceChoice& voice);

    std::mutex mutex_;
    int sampleRate_ = 0;
    std::vector<VoiceMode> modes_;
    std::string version_;
    // The choice that espeak-ng is set to now, as "voice|language".
    std::string selected_;
};

} // namespace voices
