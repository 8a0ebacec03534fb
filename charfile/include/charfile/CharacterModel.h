// SPDX-License-Identifier: GPL-3.0-or-later
// A character as its file describes it, after every reference has been checked.
#pragma once

#include "charfile/Vocabulary.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace charfile {

struct ImageLayer {
    std::string file;
    int x = 0;
    int y = 0;
};

struct Branch {
    int toFrame = 0;
    int percent = 0;
};

struct MouthPosition {
    int x = 0;
    int y = 0;
};

struct Frame {
    int durationMs = 0;
    std::vector<ImageLayer> layers;
    std::string sound;
    std::optional<MouthPosition> mouth;
    std::vector<Branch> branches;
    // The frame to go to when asked to finish early; none: end at once.
    std::optional<int> exitFrame;
};

struct Animation {
    std::string name;
    std::vector<Frame> frames;
    std::string returnAnimation;
};

struct CharacterModel {
    int format = 1;
    std::string name;
    std::string description;
    int width = 0;
    int height = 0;
    std::string voice = "en";
    StateAnimations states;
    // Empty when the character has no mouth shapes, else one image a shape.
    std::vector<std::string> mouths;
    std::vector<Animation> animations;
    // The folder that holds the 2× set, for screens of twice the pixel density: each image the
    // character names, at twice its width and height, at the image's own path under it. Empty
    // when the character has only its 1× images.
    std::string images2x;

    // The entry of an image's 2× version.
    std::string Entry2x(const std::string& entry) const { return images2x + "/" + entry; }

    const Animation* Find(const std::string& animationName) const {
        for (const Animation& animation : animations) {
            if (animation.name == animationName) {
                return &animation;
            }
        }
        return nullptr;
    }
};

} // namespace charfile
