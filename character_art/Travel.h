// SPDX-License-Identifier: GPL-3.0-or-later
// How far an animation carries the head and the hands away from where they are at rest.
#pragma once

#include "AnimationScript.h"
#include "CharacterArt.h"

namespace characters {

struct Travel {
    // The largest distance, in frame pixels, over the animation's frames.
    double head = 0;
    // The point between the eyes, which a turn of the head moves further than the head.
    double face = 0;
    double leftHand = 0;
    double rightHand = 0;
};

// Each frame is compared with the rest pose at the same moment of the secondary motion, so the
// gentle floating at rest does not count.
Travel MeasureTravel(const CharacterArt& art, const AnimationScript& animation);

} // namespace characters
