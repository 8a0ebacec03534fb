// SPDX-License-Identifier: GPL-3.0-or-later
// What a character's manifest names: the images and sounds its file must hold.
#pragma once

#include "charfile/CharacterModel.h"

#include <string>
#include <vector>

namespace charfile {

struct References {
    std::vector<std::string> images;
    // The entries of the 2× set, one for each of `images`, in the same order; empty when the
    // character has no 2× set.
    std::vector<std::string> images2x;
    std::vector<std::string> sounds;
};
// Every image and sound the character names, each once, in the order first named.
References ReferencedEntries(const CharacterModel& model);

} // namespace charfile
