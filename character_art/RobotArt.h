// SPDX-License-Identifier: GPL-3.0-or-later
// Robot: a small cream-and-orange hovering robot with a round head, a screen face and an
// antenna that bobs.
#pragma once

#include "CharacterArt.h"

namespace characters {

class RobotArt : public CharacterArt {
public:
    QSize FrameSize() const override { return {144, 168}; }
    Pose Rest() const override;
    void Draw(QPainter& painter, const FrameState& frame) const override;

    QSize MouthSize() const override { return {20, 12}; }
    void DrawMouthImage(QPainter& painter, Mouth mouth) const override;
    QPointF MouthCentre(const FrameState& frame) const override;
    Landmarks Locate(const FrameState& frame) const override;

private:
    void DrawBody(QPainter& painter, const FrameState& frame) const;
};

} // namespace characters
