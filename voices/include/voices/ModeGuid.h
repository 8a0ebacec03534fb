// SPDX-License-Identifier: GPL-3.0-or-later
// Name-based GUIDs (version 5, SHA-1), so that a mode has the same GUID in every run.
#pragma once

#include "com/Guid.h"

#include <string_view>

namespace voices {

GUID NameBasedGuid(const GUID& space, std::string_view name);

// From the engine's registered name ("espeak-ng") and its own name for the voice.
GUID EngineGuid(std::string_view engine);
GUID ModeGuid(std::string_view engine, std::string_view voiceId);

} // namespace voices
