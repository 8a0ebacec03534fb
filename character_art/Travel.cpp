// SPDX-License-Identifier: GPL-3.0-or-later
#include "Travel.h"

#include <algorithm>
#include <cmath>

namespace characters {
namespace {

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The middle of the first two features, the eyes.
QPointF Face(const Landmarks& marks) {
    // Reads two features without checking, so the art must locate at least two, with the eyes
    // first.
    return (marks.features[0].centre + marks.features[1].centre) / 2;
}

} // namespace

Travel MeasureTravel(const CharacterArt& art, const AnimationScript& animation) {
    Travel travel;
    for (const FrameState& frame : Sample(animation).frames) {
        // Only the pose and phase are set; speed and drag stay zero, so trailing parts are at rest
        // in the reference.
        FrameState rest;
        rest.pose = art.Rest();
        rest.phase = frame.phase;
        const Landmarks moved = art.Locate(frame);
        const Landmarks still = art.Locate(rest);
        // The four maxima are kept separately, so they may come from different frames. An
        // animation that stays on the rest pose gives zeros.
        travel.head = std::max(travel.head, Distance(moved.head, still.head));
        travel.face = std::max(travel.face, Distance(Face(moved), Face(still)));
        travel.leftHand = std::max(travel.leftHand, Distance(moved.left.palm, still.left.palm));
        travel.rightHand = std::max(travel.rightHand, Distance(moved.right.palm, still.right.palm));
    }
    return travel;
}

} // namespace characters
