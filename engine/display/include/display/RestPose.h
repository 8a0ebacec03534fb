// SPDX-License-Identifier: GPL-3.0-or-later
// The pose a character stands in when nothing plays: where its showing animation ends, or else
// the first frame of its first animation.
#pragma once

#include "charfile/CharacterModel.h"

#include <utility>

namespace engine {

inline std::pair<const charfile::Animation*, int> RestPose(const charfile::CharacterModel& model) {
    if (const charfile::Animation* showing = model.Find(model.states.showing);
        showing && !showing->frames.empty()) {
        return {showing, static_cast<int>(showing->frames.size()) - 1};
    }
    for (const charfile::Animation& animation : model.animations) {
        if (!animation.frames.empty()) {
            return {&animation, 0};
        }
    }
    return {nullptr, 0};
}

} // namespace engine
