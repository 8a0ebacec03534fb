// The voices as acstool names them: each mode of the mode enumerator, found by its GUID in
// braces, its language or its name.
#pragma once

#include "com/Guid.h"
#include "expected/Expected.h"

#include <string>
#include <vector>

namespace tools {

struct NamedVoice {
    GUID id;
    std::string languageTag;
    std::string name;
};

// Every installed voice in the enumerator's order, or why there is none.
Expected<std::vector<NamedVoice>> InstalledVoices();
// The voices that `wanted` names, the best first: the one of that GUID; those of that name
// (letter case aside); those of that language, the tag written exactly so first (letter case
// and '_' for '-' aside), then those of a narrower tag of it ("en" names "en-gb"), the shorter
// tags first. Empty when it names none.
std::vector<NamedVoice> VoicesNamed(const std::vector<NamedVoice>& voices,
                                    const std::string& wanted);
// The best voice `wanted` names, or why there is none.
Expected<NamedVoice> VoiceNamed(const std::string& wanted);

} // namespace tools
