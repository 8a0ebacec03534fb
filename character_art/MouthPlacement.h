// SPDX-License-Identifier: GPL-3.0-or-later
// Where a mouth image goes on a speaking frame.
#pragma once

#include "CharacterArt.h"

#include <QPoint>

namespace characters {

// The frame with its head nudged (less than a pixel) so that the mouth image lands on whole
// pixels exactly where the face's own mouth is.
FrameState WithMouthOnPixel(const CharacterArt& art, const FrameState& frame);
// The top-left corner of the mouth image on `frame`.
QPoint MouthOffset(const CharacterArt& art, const FrameState& frame);

} // namespace characters
