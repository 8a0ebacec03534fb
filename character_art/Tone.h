// SPDX-License-Identifier: GPL-3.0-or-later
// The cartoon look of one filled part: a base colour, a shadow side, an outline in a darker
// shade of the fill and a small highlight.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace characters {

struct Tone {
    QBrush base;
    QBrush shade;
    QColor line;
    QColor shine;
};

// A tone from its base colour: shadow, outline and highlight are shades of it.
Tone ToneOf(const QColor& base);

struct Shading {
    // How far the lit part sits towards the light (up and to the left) from the shape; the
    // crescent left over is the shadow side.
    QPointF toLight{-2.4, -2.8};
    double lineWidth = 1.3;
    bool shine = true;
};

// Fills `shape` with base and shadow side, adds the highlight and strokes the outline.
void Paint(QPainter& painter, const QPainterPath& shape, const Tone& tone,
           const Shading& shading = {});

// A rounded stroke from `a` to `b` as a closed shape, `width` thick.
QPainterPath Capsule(QPointF a, QPointF b, double width);

} // namespace characters
