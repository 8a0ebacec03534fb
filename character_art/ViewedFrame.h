// SPDX-License-Identifier: GPL-3.0-or-later
// One frame as it is looked at on a contact sheet or in a preview: over light checks, so that
// pale and transparent parts show, and with a mouth shape laid on a speaking frame.
#pragma once

#include "AnimationScript.h"
#include "CharacterArt.h"

#include <QImage>

namespace characters {

// Frame `number` of a showing of `animation`: a speaking frame carries the mouth shapes in
// turn, one a frame.
QImage ViewedFrame(const CharacterArt& art, const AnimationScript& animation,
                   const FrameState& frame, int number);

} // namespace characters
