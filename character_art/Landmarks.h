// SPDX-License-Identifier: GPL-3.0-or-later
// Where the parts that matter for staging fall in a frame, in frame pixels: for measuring how
// far a gesture carries the head and hands, and for checking that no limb hides the face.
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace characters {

struct Disc {
    QPointF centre;
    double radius = 0;
};

struct Limb {
    // The outlines as drawn.
    QPainterPath arm;
    QPainterPath hand;
    QPointF palm;
};

struct Landmarks {
    QPointF head;
    // The eyes (first the one on the left of the screen, then the other), then the nose and the
    // mouth where the character has them: what a hand or an arm must not hide.
    std::vector<Disc> features;
    Limb left;  // the arm on the left of the screen
    Limb right; // the arm on the right of the screen
};

} // namespace characters
