// SPDX-License-Identifier: GPL-3.0-or-later
// Name-based GUIDs (version 5, SHA-1), so that a mode has the same GUID in every run.
#pragma once

#include "voices/VoiceMode.h"

#include <string_view>

namespace voices {

GUID NameBasedGuid(const GUID& space, std::string_view name);

GUID EngineGuid(Engine engine);
GUID ModeGuid(Engine engine, std::string_view voiceId);

} // namespace voices
