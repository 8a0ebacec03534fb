// SPDX-License-Identifier: GPL-3.0-or-later
// Draws frames at twice their size: that drawing is the frame of the 2× set, and scaled down it
// is the frame of the 1× set, with smooth edges.
#pragma once

#include "CharacterArt.h"

#include <QImage>
#include <QRect>

namespace characters {

// One picture in both sets: `twice` is drawn from the vectors at twice the size of `single`.
struct Drawn {
    QImage single;
    QImage twice;
};

// A whole frame, transparent where the character is not.
Drawn DrawFrame(const CharacterArt& art, const FrameState& frame);
QImage RenderFrame(const CharacterArt& art, const FrameState& frame);
// One mouth image.
Drawn DrawMouth(const CharacterArt& art, Mouth mouth);
QImage RenderMouth(const CharacterArt& art, Mouth mouth);
// The smallest rectangle holding every pixel that is not fully transparent; empty if none.
QRect OpaqueBounds(const QImage& image);

} // namespace characters
