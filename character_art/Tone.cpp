// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tone.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace characters {

// The factors are percentages of brightness: a base with an HSV value of 200 gets a shadow near
// 156 (200 / 1.28) and an outline near 91 (200 / 2.2).
Tone ToneOf(const QColor& base) {
    return {base, base.darker(128), base.darker(220), base.lighter(150)};
}

void Paint(QPainter& painter, const QPainterPath& shape, const Tone& tone, const Shading& shading) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone.shade);
    painter.drawPath(shape);
    // The shifted base fill is confined to the shape, so the strip it leaves uncovered keeps the
    // shade painted before it. Intersecting also respects a clip the caller has set.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setBrush(tone.base);
    painter.drawPath(shape.translated(shading.toLight));
    if (shading.shine) {
        const QRectF box = shape.boundingRect();
        QColor shine = tone.shine;
        shine.setAlpha(170);
        painter.setBrush(shine);
        painter.drawEllipse(QRectF(box.left() + box.width() * 0.22, box.top() + box.height() * 0.14,
                                   box.width() * 0.2, box.height() * 0.12));
    }
    // Drops the clip before the outline is stroked; otherwise the outer half of the line would be
    // cut off.
    painter.restore();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(tone.line, shading.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
    painter.restore();
}

// The round caps reach half of `width` past each end: points 10 apart with a width of 4 give a
// shape 14 long.
QPainterPath Capsule(QPointF a, QPointF b, double width) {
    QPainterPath line(a);
    line.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

} // namespace characters
