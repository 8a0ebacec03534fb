// Everything the generator needs to write one character.
#pragma once

#include "AnimationScript.h"
#include "CharacterArt.h"

#include <memory>
#include <string>
#include <vector>

namespace characters {

struct StateNames {
    std::string showing;
    std::string hiding;
    std::string speaking;
    std::string movingLeft;
    std::string movingRight;
    std::string movingUp;
    std::string movingDown;
    std::vector<std::string> gesturing;
    std::vector<std::string> idling;
};

struct CharacterDesign {
    std::string name;
    std::string description;
    std::string voice;
    std::shared_ptr<const CharacterArt> art;
    std::vector<AnimationScript> animations;
    StateNames states;

    const AnimationScript* Find(const std::string& animationName) const;
};

CharacterDesign MakeGenie();
CharacterDesign MakeRobot();

} // namespace characters
