// SPDX-License-Identifier: GPL-3.0-or-later
// How one character is drawn: its frame, its body in any pose, and its mouth shapes.
#pragma once

#include "Landmarks.h"
#include "Pose.h"
#include "Sampler.h"

#include <QPointF>
#include <QSize>

class QPainter;

namespace characters {

class CharacterArt {
public:
    virtual ~CharacterArt() = default;

    // The frame in pixels; drawing happens in these units.
    virtual QSize FrameSize() const = 0;
    virtual Pose Rest() const = 0;
    virtual void Draw(QPainter& painter, const FrameState& frame) const = 0;

    // The mouth images: this size, with the mouth's centre in the middle.
    virtual QSize MouthSize() const = 0;
    // A mouth image: the shape at the centre over a patch of the face's colour that hides the
    // closed mouth drawn beneath it.
    virtual void DrawMouthImage(QPainter& painter, Mouth mouth) const = 0;
    // Where the mouth's centre is in a frame.
    virtual QPointF MouthCentre(const FrameState& frame) const = 0;
    // Where the head, the face and the arms are in a frame.
    virtual Landmarks Locate(const FrameState& frame) const = 0;
};

} // namespace characters
