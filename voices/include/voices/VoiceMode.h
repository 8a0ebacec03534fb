// SPDX-License-Identifier: GPL-3.0-or-later
// One speech mode: an engine's voice as the mode enumerator lists it and the speaker uses it.
#pragma once

#include "com/Guid.h"

#include <string>

namespace voices {

struct VoiceMode {
    GUID id;
    // The engine's name, as it registers ("espeak-ng", "flite").
    std::string engine;
    // The engine's own name for the voice ("zle/ru", "kal").
    std::string voiceId;
    // UTF-8, e.g. "Russian (espeak-ng)".
    std::string name;
    std::string languageTag;
};

// What a text is spoken with: an engine's voice, or, with no voice id, that engine's voice for
// the language.
struct VoiceChoice {
    std::string engine;
    std::string voiceId;
    std::string languageTag;
};

} // namespace voices
