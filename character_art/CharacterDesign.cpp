// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterDesign.h"

namespace characters {

// The first match wins; the pointer aims into `animations`, so changing that vector can leave it
// dangling.
const AnimationScript* CharacterDesign::Find(const std::string& animationName) const {
    for (const AnimationScript& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

} // namespace characters
