// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouthShapes.h"

namespace voices {
namespace {

// Loudness steps, as the root mean square of 16-bit samples.
constexpr double kAudible = 400;
constexpr double kOpen = 1800;
constexpr double kWide = 4500;

} // namespace

charfile::MouthShape MouthFor(double level, Viseme viseme) {
    if (level < kAudible || viseme == Viseme::Silence) {
        return charfile::MouthShape::Closed;
    }
    if (viseme == Viseme::Round) {
        return charfile::MouthShape::Round;
    }
    if (viseme == Viseme::Narrow) {
        return charfile::MouthShape::Narrow;
    }
    if (level < kOpen) {
        return charfile::MouthShape::SlightlyOpen;
    }
    return level < kWide ? charfile::MouthShape::Open : charfile::MouthShape::Wide;
}

} // namespace voices
