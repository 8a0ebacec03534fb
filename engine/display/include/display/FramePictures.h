// SPDX-License-Identifier: GPL-3.0-or-later
// Which frames of a character draw the same picture: the same layers at the same places, and a
// mouth at the same place or none. A window keeps and shows one of them for all.
#pragma once

#include "charfile/CharacterModel.h"

#include <unordered_map>

namespace engine {

class FramePictures {
public:
    explicit FramePictures(const charfile::CharacterModel& model);

    // The first frame of the character that draws what `frame` draws; `frame` itself when it is
    // not the character's.
    const charfile::Frame& Of(const charfile::Frame& frame) const;

private:
    std::unordered_map<const charfile::Frame*, const charfile::Frame*> first_;
};

} // namespace engine
