// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker that the character engine speaks through: the installed engines' modes, the
// one synthesis thread, and playback on the audio output or in silence.
#pragma once

#include "voices/Speaker.h"
#include "voices/VoiceCatalog.h"

#include <memory>

namespace voices {

// What a text is spoken with: the mode's voice when it is installed, otherwise the preferred
// voice for the language (for English the installed voice that is understood best), otherwise
// the voice for the language of the first engine that chooses one by language (espeak-ng), and
// with none, the first installed mode (flite's kal when espeak-ng is missing).
VoiceChoice ChooseVoice(const VoiceCatalog& catalog, const std::optional<GUID>& mode,
                        const std::string& languageTag);

std::unique_ptr<Speaker> CreateSystemSpeaker();

} // namespace voices
