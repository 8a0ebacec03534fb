// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the generator needs to write one character.
#pragma once

#include "AnimationScript.h"
#include "CharacterArt.h"
#include "charfile/Vocabulary.h"

#include <memory>
#include <string>
#include <vector>

namespace characters {

struct CharacterDesign {
    std::string name;
    std::string description;
    std::string voice;
    std::shared_ptr<const CharacterArt> art;
    // The writer's jobs refer to animations by position here, and Find hands out pointers into it,
    // so growing it can leave those dangling.
    std::vector<AnimationScript> animations;
    charfile::StateAnimations states;

    // Null when no animation has the name.
    const AnimationScript* Find(const std::string& animationName) const;
};

CharacterDesign MakeGenie();
CharacterDesign MakeRobot();

} // namespace characters
