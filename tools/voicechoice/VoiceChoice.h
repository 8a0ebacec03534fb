// SPDX-License-Identifier: GPL-3.0-or-later
// Which voice a person means by a GUID in braces, a name, a language or a short name: the rule
// acstool and familiar-say both follow, over whatever list of voices they have.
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

struct VoicesFound {
    // The best first.
    std::vector<NamedVoice> voices;
    // Named by a short name that more than one voice has: none of them is the one meant.
    bool ambiguous = false;
};

// The voices that `wanted` names: the one of that GUID; those of that name (letter case
// aside); those of that language, the tag written exactly so first (letter case and '_' for
// '-' aside), then those of a narrower tag of it ("en" names "en-gb"), the shorter tags first;
// else those with that short name, a part of the name between its dashes (" — ") without the
// engine's in brackets at its end: "kal" of "English, US — kal (flite)", "Russian" of
// "Russian (espeak-ng)". Empty when it names none.
VoicesFound VoicesNamed(const std::vector<NamedVoice>& voices, const std::string& wanted);

// Why `wanted`, a short name that `candidates` share, chooses none: each by its whole name.
std::string AmbiguousName(const std::string& wanted, const std::vector<NamedVoice>& candidates);

} // namespace tools
