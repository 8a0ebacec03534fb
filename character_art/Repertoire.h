// SPDX-License-Identifier: GPL-3.0-or-later
// The one repertoire every shipped character has: the animations in the order the list shows
// them, and the states they serve. The gestures both characters share come from the
// choreography; each character passes in the ones it performs its own way.
#pragma once

#include "AnimationScript.h"
#include "Keys.h"
#include "charfile/Vocabulary.h"

#include <vector>

namespace characters {

struct OwnGestures {
    using Make = AnimationScript (*)(const Pose& rest);
    Make show;
    Make hide;
    Make greet;
    // The four that loop until asked to stop; each is also played through twice under its
    // short name (Think, Read, Write, Search).
    Make thinking;
    Make reading;
    Make writing;
    Make searching;
    Make surprised;
    Make pleased;
    Make confused;
    Make congratulate;
    Make doMagic;
    Make getAttention;
    // The idles beside Idle1 (a look around) and Blink.
    Make idle2;
    Make idle3;
};

// Every animation, the returns to rest included; `manner` is how the character's moves land.
std::vector<AnimationScript> Repertoire(const Pose& rest, Ease manner, const OwnGestures& own);
charfile::StateAnimations RepertoireStates();

} // namespace characters
