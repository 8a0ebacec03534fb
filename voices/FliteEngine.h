// SPDX-License-Identifier: GPL-3.0-or-later
// flite: its built-in English voices as modes, and a piece of text synthesized into a sink.
// Calls are serialized through one lock, as the library keeps shared state.
#pragma once

#include "voices/SynthesisSink.h"
#include "voices/TextPieces.h"
#include "voices/VoiceMode.h"

#include <mutex>
#include <string>
#include <vector>

struct cst_voice_struct;

namespace voices {

class FliteEngine {
public:
    static FliteEngine& Instance();

    FliteEngine(const FliteEngine&) = delete;
    FliteEngine& operator=(const FliteEngine&) = delete;

    const std::vector<VoiceMode>& Modes() const { return modes_; }
    const std::string& Version() const { return version_; }

    // A voice id of no flite voice speaks with kal. False when the voice could not be set up.
    bool Speak(std::u16string_view text, const TextPiece& piece, const VoiceChoice& voice,
               SinkWriter& out);

private:
    FliteEngine();

    cst_voice_struct* Voice(const std::string& id);

    std::mutex mutex_;
    std::vector<VoiceMode> modes_;
    std::vector<cst_voice_struct*> voices_;
    std::string version_;
};

} // namespace voices
