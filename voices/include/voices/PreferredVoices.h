// SPDX-License-Identifier: GPL-3.0-or-later
// The voice for a text whose voice no mode names, where one was measured easier to understand
// than the engines' own choice for its language: English, by the word errors of a machine
// listener (bench/intelligibility), the best installed voice first.
#pragma once

#include "voices/VoiceCatalog.h"

#include <optional>
#include <string>

namespace voices {

std::optional<VoiceChoice> PreferredVoice(const VoiceCatalog& catalog,
                                          const std::string& languageTag);

} // namespace voices
