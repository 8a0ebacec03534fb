// SPDX-License-Identifier: GPL-3.0-or-later
// The things a character holds or conjures for a gesture, drawn at its hands and head.
#pragma once

#include "Pose.h"

#include <QPointF>

class QPainter;

namespace characters {

// Where the props go, in frame pixels.
struct PropAnchors {
    QPointF leftPalm;
    QPointF rightPalm;
    // Direction of each forearm, in degrees clockwise from straight down.
    double leftForearm = 0;
    double rightForearm = 0;
    QPointF headTop;
    double headRadius = 20;
};

// What sits between the arms and the hands (a book, a scroll): drawn before the hands.
void DrawHeldProp(QPainter& painter, const Pose& pose, const PropAnchors& at);
// What sits in front of everything (a quill, sparkles, signs above the head).
void DrawFrontProp(QPainter& painter, const Pose& pose, const PropAnchors& at);

} // namespace characters
