// SPDX-License-Identifier: GPL-3.0-or-later
// Which voice a person means by a GUID in braces, a language or a name: the rule acstool and
// familiar-say both follow, over whatever list of voices they have.
#pragma once

#include "com/Guid.h"

#include <string>
#include <vector>

namespace tools {

struct NamedVoice {
    GUID id;
    std::string languageTag;
    std::string name;
};

// The voices that `wanted` names, the best first: the one of that GUID; those of that name
// (letter case aside); those of that language, the tag written exactly so first (letter case
// and '_' for '-' aside), then those of a narrower tag of it ("en" names "en-gb"), the shorter
// tags first. Empty when it names none.
std::vector<NamedVoice> VoicesNamed(const std::vector<NamedVoice>& voices,
                                    const std::string& wanted);

} // namespace tools
