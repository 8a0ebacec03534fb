// SPDX-License-Identifier: GPL-3.0-or-later
// How much of each frame's picture another frame's picture already holds: what laying a small
// image of the difference over a shared picture could save.
#pragma once

#include "CharacterDesign.h"

#include <cstdint>

namespace characters {

struct Sharing {
    int frames = 0;
    // Frames that draw different pictures.
    int pictures = 0;
    // Medians over the pictures: the pixels they cover at 1×, and the fewest pixels in which
    // another picture differs from each; and the tenth of the pictures nearest another.
    int covered = 0;
    int nearestDiffers = 0;
    int nearestDiffersTenth = 0;
    // Pictures that the character's writer lays over an earlier whole picture (Layering), and
    // the bytes of every picture whole, at 1× and 2×, and those the layers save.
    int laidOver = 0;
    std::int64_t wholeBytes = 0;
    std::int64_t savedBytes = 0;
};

// Draws every frame of `character` and compares the pictures, each with those nearest it.
Sharing MeasureSharing(const CharacterDesign& character);

} // namespace characters
