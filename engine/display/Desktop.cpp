// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Desktop.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// An area shorter than the length leaves no room to move, so the upper bound falls back to
// areaStart: the near edge stays in view, and std::clamp is not given a high bound below its low
// one. In an area of 0 to 1920, a start of 1900 with a length of 200 becomes 1720.
int ClampInto(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

// Where `frame` goes so that all of it lies inside `areas`.
QPoint PlaceWhole(const QRect& frame, const std::vector<QRect>& areas) {
    QRegion desktop;
    for (const QRect& area : areas) {
        desktop += area;
    }
    // Tested against the union of the areas, so a frame lying across two adjoining ones stays
    // where it is.
    if (areas.empty() || QRegion(frame).subtracted(desktop).isEmpty()) {
        return frame.topLeft();
    }
    QPoint nearest = frame.topLeft();
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect& area : areas) {
        const QPoint place(ClampInto(frame.left(), frame.width(), area.left(), area.width()),
                           ClampInto(frame.top(), frame.height(), area.top(), area.height()));
        const QPoint step = place - frame.topLeft();
        // Widened before multiplying, as a squared step can overflow int. On a tie the earlier
        // area wins.
        const long long distance = static_cast<long long>(step.x()) * step.x() +
                                   static_cast<long long>(step.y()) * step.y();
        if (distance < nearestDistance) {
            nearest = place;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

std::vector<QRect> AvailableAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    return areas;
}

QPoint PlaceOnDesktop(const QRect& window, const QRect& figure, const std::vector<QRect>& areas) {
    // The figure is measured from the window's corner: the inset is added to place the figure and
    // taken off again to give the window's position.
    const QPoint inset = figure.isEmpty() ? QPoint(0, 0) : figure.topLeft();
    const QSize size = figure.isEmpty() ? window.size() : figure.size();
    return PlaceWhole(QRect(window.topLeft() + inset, size), areas) - inset;
}

} // namespace engine
