// SPDX-License-Identifier: GPL-3.0-or-later
// The voices as acstool names them: each mode of the mode enumerator, found by its GUID in
// braces, its name, its language or its short name (VoiceChoice.h).
#pragma once

#include "VoiceChoice.h"
#include "expected/Expected.h"

#include <string>
#include <vector>

namespace tools {

// Every installed voice in the enumerator's order, or why there is none. `whole`: with the
// voices of engines that take long to list (a server started for them).
Expected<std::vector<NamedVoice>> InstalledVoices(bool whole = true);
// The best voice `wanted` names, or why there is none: looked for among the voices listed at
// once first.
Expected<NamedVoice> VoiceNamed(const std::string& wanted);

} // namespace tools
