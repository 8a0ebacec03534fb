// SPDX-License-Identifier: GPL-3.0-or-later
// A grid of an animation's frames on a checked background, for looking at the work.
#pragma once

#include "CharacterDesign.h"

#include <QImage>

namespace characters {

// Every frame of `animation`, each labelled with its number; speaking frames carry the mouth
// shapes in turn at their mouth position.
QImage ContactSheet(const CharacterDesign& character, const AnimationScript& animation);
// The six mouth images, large, over the rest pose's face.
QImage MouthSheet(const CharacterDesign& character);

} // namespace characters
