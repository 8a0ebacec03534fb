// SPDX-License-Identifier: GPL-3.0-or-later
// A MoveTo's way on its own: its length in time, easing out of the start and into the goal, its
// arc, and landing on the very place asked for.
#include "stage/Glide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Glide;

// Both ends must differ, since Off and Along divide by the distance between them.
struct Case {
    QPoint from;
    QPoint to;
    int speed;
    // As long as a straight glide at 300 pixels a second times the speed.
    std::int64_t durationMs;
    // The most it may stand off the straight way.
    double offMostPx;
};

// A duration is the distance over 300 times the speed, rounded to a whole millisecond: (600, 400)
// to (1104, 620) is about 549.9 pixels, so 1833 ms, and 50 pixels at speed 10 take 16.7, so 17 ms.
// An offMostPx of 0 marks a way that must stay straight.
const Case kCases[] = {
    {{0, 0}, {300, 0}, 1, 1000, 6},         {{100, 300}, {1000, 300}, 1, 3000, 12},
    {{1000, 300}, {100, 300}, 1, 3000, 12}, {{600, 400}, {1104, 620}, 1, 1833, 11},
    {{0, 0}, {300, 400}, 2, 833, 7.2},      {{200, 700}, {200, 40}, 1, 2200, 0},
    {{10, 10}, {11, 10}, 1, 3, 0},          {{0, 0}, {40, 30}, 10, 17, 0},
};

std::string Named(const Case& c) {
    return std::to_string(c.from.x()) + "," + std::to_string(c.from.y()) + " to " +
           std::to_string(c.to.x()) + "," + std::to_string(c.to.y()) + " at " +
           std::to_string(c.speed);
}

// Pixels `p` stands off the straight line through the glide's ends, down the screen positive.
double Off(const Case& c, QPointF p) {
    const QPointF way = QPointF(c.to - c.from);
    const double length = std::hypot(way.x(), way.y());
    QPointF across(-way.y() / length, way.x() / length);
    // The normal turns with the direction of travel: a way to the left, (-900, 0), gives (0, -1).
    // Flipping it keeps negative meaning above the line both ways. On a vertical way it points
    // sideways and stays as it is.
    if (across.y() < 0) {
        across = -across;
    }
    return QPointF::dotProduct(p - QPointF(c.from), across);
}

// How far along the way `p` stands, in pixels.
double Along(const Case& c, QPointF p) {
    const QPointF way = QPointF(c.to - c.from);
    return QPointF::dotProduct(p - QPointF(c.from), way) / std::hypot(way.x(), way.y());
}

TEST(Glide, TakesAsLongAsAStraightGlideAtItsPace) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Glide(c.from, c.to, c.speed).DurationMs(), c.durationMs) << Named(c);
    }
}

TEST(Glide, StartsAndEndsAtRestAndGoesFasterBetween) {
    for (const Case& c : kCases) {
        // The 3 ms and 17 ms glides have no room for separate 10 ms samples at the start, middle
        // and end.
        if (c.durationMs < 100) {
            continue;
        }
        const Glide glide(c.from, c.to, c.speed);
        const double average = 1.0 / static_cast<double>(c.durationMs);
        const double end = static_cast<double>(c.durationMs);
        // Over 1000 ms an even pace covers 0.01 of the way in 10 ms. The first and the last 10 ms
        // must each cover less than 0.001, the middle 10 ms more than 0.01.
        EXPECT_LT(glide.Progress(10) / 10, average / 10) << Named(c) << ": speeds off";
        EXPECT_LT((1 - glide.Progress(end - 10)) / 10, average / 10) << Named(c) << ": lands";
        EXPECT_GT(glide.Progress(end / 2 + 5) - glide.Progress(end / 2 - 5), 10 * average)
            << Named(c) << ": faster than the average in the middle";
        EXPECT_NEAR(glide.Progress(end / 2), 0.5, 1e-9) << Named(c) << ": halfway at half time";
    }
}

TEST(Glide, NeverGoesBackAndLandsExactlyOnTheGoal) {
    for (const Case& c : kCases) {
        const Glide glide(c.from, c.to, c.speed);
        EXPECT_EQ(glide.At(0), c.from) << Named(c);
        double progress = 0;
        double along = 0;
        // Sampling every millisecond catches even a brief step back. Progress gets no slack; the
        // projected distance gets 1e-9 for rounding.
        for (std::int64_t ms = 1; ms <= c.durationMs; ++ms) {
            const double now = glide.Progress(static_cast<double>(ms));
            ASSERT_GE(now, progress) << Named(c) << " at " << ms << " ms";
            progress = now;
            const double there = Along(c, glide.Exact(static_cast<double>(ms)));
            ASSERT_GE(there, along - 1e-9) << Named(c) << " at " << ms << " ms";
            along = there;
        }
        // The loop leaves the value for the last millisecond, which must be exactly 1 even where
        // the duration was rounded.
        EXPECT_EQ(progress, 1) << Named(c);
        EXPECT_EQ(glide.At(c.durationMs), c.to) << Named(c);
        EXPECT_EQ(glide.At(c.durationMs + 500), c.to) << Named(c);
    }
}

TEST(Glide, ArcsUpOverALongLevelWayAndDipsBeforeItLands) {
    for (const Case& c : kCases) {
        const Glide glide(c.from, c.to, c.speed);
        double highest = 0;
        double lowest = 0;
        for (std::int64_t ms = 0; ms <= c.durationMs; ++ms) {
            const double off = Off(c, glide.Exact(static_cast<double>(ms)));
            // Up is negative, so the highest point is the minimum and the lowest the maximum.
            highest = std::min(highest, off);
            lowest = std::max(lowest, off);
            ASSERT_LE(std::abs(off), c.offMostPx + 1e-9) << Named(c) << " at " << ms << " ms";
        }
        // An arc must use nine tenths of its bound: for 12 pixels, rise more than 10.8 above the
        // line.
        if (c.offMostPx >= 6) {
            EXPECT_LT(highest, -c.offMostPx * 0.9) << Named(c) << ": rises on its arc";
            EXPECT_GT(lowest, 0.5) << Named(c) << ": dips before it lands";
        } else {
            EXPECT_EQ(highest, 0) << Named(c) << ": straight";
        }
    }
}

} // namespace
