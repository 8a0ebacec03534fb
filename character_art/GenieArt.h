// SPDX-License-Identifier: GPL-3.0-or-later
// Genie: a friendly blue genie in a small saffron turban and a crimson vest, rising from a
// wisp of smoke.
#pragma once

#include "CharacterArt.h"

namespace characters {

class GenieArt : public CharacterArt {
public:
    QSize FrameSize() const override { return {176, 180}; }
    Pose Rest() const override;
    void Draw(QPainter& painter, const FrameState& frame) const override;

    QSize MouthSize() const override { return {28, 18}; }
    void DrawMouthImage(QPainter& painter, Mouth mouth) const override;
    QPointF MouthCentre(const FrameState& frame) const override;
    Landmarks Locate(const FrameState& frame) const override;

private:
    void DrawBody(QPainter& painter, const FrameState& frame) const;
};

} // namespace characters
