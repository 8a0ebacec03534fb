/*
 * Finds an animation by exact name with a linear scan; the first match wins. The pointer refers
 * into `animations`, so changing that vector can invalidate it.
 */
#include "characters/CharacterSpec.h"

namespace characters {

const AnimationSpec* CharacterSpec::Find(const std::string& animationName) const {
    for (const AnimationSpec& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

} // namespace characters
