// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouthPlacement.h"

#include <cmath>

namespace characters {

// Finds the small head offset that brings the mouth image's top-left corner onto whole pixels, by
// probing how far one unit of headX and headY moves the mouth. MouthOffset then gives that corner
// as integers.
FrameState WithMouthOnPixel(const CharacterArt& art, const FrameState& frame) {
    const QPointF half(art.MouthSize().width() / 2.0, art.MouthSize().height() / 2.0);
    const QPointF corner = art.MouthCentre(frame) - half;
    const QPointF miss = QPointF(std::round(corner.x()), std::round(corner.y())) - corner;
    // How the mouth moves with the head's offsets, measured, so any art can be nudged.
    FrameState dx = frame;
    dx.pose.headX += 1;
    FrameState dy = frame;
    dy.pose.headY += 1;
    const QPointF a = art.MouthCentre(dx) - art.MouthCentre(frame);
    const QPointF b = art.MouthCentre(dy) - art.MouthCentre(frame);
    const double det = a.x() * b.y() - b.x() * a.y();
    // The two head offsets move the mouth along the same line or not at all, so no unique solution
    // exists and dividing would blow up.
    if (std::fabs(det) < 1e-9) {
        return frame;
    }
    FrameState nudged = frame;
    // Cramer's rule for the offsets that add up to `miss`. If each unit moves the mouth one pixel
    // on its own axis, the nudge is `miss` itself.
    nudged.pose.headX += (miss.x() * b.y() - b.x() * miss.y()) / det;
    nudged.pose.headY += (a.x() * miss.y() - miss.x() * a.y()) / det;
    return nudged;
}

QPoint MouthOffset(const CharacterArt& art, const FrameState& frame) {
    const QPointF c = art.MouthCentre(frame);
    return {static_cast<int>(std::lround(c.x() - art.MouthSize().width() / 2.0)),
            static_cast<int>(std::lround(c.y() - art.MouthSize().height() / 2.0))};
}

} // namespace characters
