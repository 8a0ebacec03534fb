#include "MouthShapes.h"

namespace voices {
namespace {

// Loudness steps, as the root mean square of 16-bit samples.
constexpr double kAudible = 400;
constexpr double kOpen = 1800;
constexpr double kWide = 4500;

} // namespace

MouthShape MouthFor(double level, Viseme viseme) {
    if (level < kAudible || viseme == Viseme::Silence) {
        return MouthShape::Closed;
    }
    if (viseme == Viseme::Round) {
        return MouthShape::Round;
    }
    if (viseme == Viseme::Narrow) {
        return MouthShape::Narrow;
    }
    if (level < kOpen) {
        return MouthShape::SlightlyOpen;
    }
    return level < kWide ? MouthShape::Open : MouthShape::Wide;
}

} // namespace voices
