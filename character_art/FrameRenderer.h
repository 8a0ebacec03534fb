// Draws frames at twice their size and scales them down, for smooth edges.
#pragma once

#include "CharacterArt.h"

#include <QImage>
#include <QRect>

namespace characters {

// A whole frame, transparent where the character is not.
QImage RenderFrame(const CharacterArt& art, const FrameState& frame);
// One mouth image.
QImage RenderMouth(const CharacterArt& art, Mouth mouth);
// The smallest rectangle holding every pixel that is not fully transparent; empty if none.
QRect OpaqueBounds(const QImage& image);

} // namespace characters
