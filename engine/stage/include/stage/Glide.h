// SPDX-License-Identifier: GPL-3.0-or-later
// A MoveTo's way from one place to another: as long as a straight glide at its pace, but
// easing out of the start and into the goal, on a slight arc over a long way that dips a little
// below it before it lands.
#pragma once

#include <QPoint>
#include <QPointF>

#include <cstdint>

namespace engine {

class Glide {
public:
    // Pixels a millisecond at speed 1.
    static constexpr double kPixelsPerMs = 0.3;

    // `speed` above 0.
    Glide(QPoint from, QPoint to, int speed);

    std::int64_t DurationMs() const { return durationMs_; }
    // How far along the way the glide is, 0 to 1, `elapsedMs` after it started.
    double Progress(double elapsedMs) const;
    // Where the glide stands then, off the straight way by its arc; `to` itself from the
    // end on.
    QPoint At(std::int64_t elapsedMs) const;
    // The same place before rounding to whole pixels.
    QPointF Exact(double elapsedMs) const;

private:
    QPoint from_;
    QPoint to_;
    std::int64_t durationMs_ = 1;
    // Milliseconds of the speeding up and of the slowing down.
    double rampMs_ = 0;
    // Its top speed, in progress a millisecond.
    double topSpeed_ = 0;
    // Pixels the arc rises above the way at its top.
    double rise_ = 0;
    // A unit vector across the way, pointing down the screen.
    QPointF across_;
};

} // namespace engine
