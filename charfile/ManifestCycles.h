// SPDX-License-Identifier: GPL-3.0-or-later
// The checks that keep a character from spinning without time passing.
#pragma once

#include "ManifestPath.h"
#include "charfile/CharacterModel.h"

namespace charfile {

// Throws ManifestError, at `path`, when frames of 0 ms can follow each other in a circle through
// the next-frame, branch or exit links. The next-frame link counts even when the branches add
// up to 100%, so that the check does not hang on the player's rounding.
void CheckTimeAdvances(const Animation& animation, const ManifestPath& path);
// Throws ManifestError, at the return that closes the circle, when return animations lead back
// to where they started.
void CheckReturnChains(const CharacterModel& model);

} // namespace charfile
