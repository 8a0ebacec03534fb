// SPDX-License-Identifier: GPL-3.0-or-later
// An animation as the animation list plays it, to be judged as motion.
#pragma once

#include "CharacterDesign.h"

#include <QImage>

#include <vector>

namespace characters {

// Its frames as they are looked at: a loop goes round twice before the way out, the return
// follows if it has one, and a moment on the last frame before it all starts again.
std::vector<QImage> PreviewFrames(const CharacterDesign& character,
                                  const AnimationScript& animation);

} // namespace characters
