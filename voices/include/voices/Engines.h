// SPDX-License-Identifier: GPL-3.0-or-later
// The registered engines, in the order of voices/engines/Engines.def, which is the order of
// their voices in the speech-mode list. Made at first use, they live as long as the process.
#pragma once

#include "voices/VoiceEngine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace voices {

const std::vector<VoiceEngine*>& Engines();
// Null when no engine has that name.
VoiceEngine* EngineNamed(std::string_view name);

// An engine's modes have changed since they were last listed; how many times that was said.
void ModesChanged();
std::uint64_t ModesChanges();

} // namespace voices
