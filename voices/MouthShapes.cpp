// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouthShapes.h"

#include "voices/LeadTrimmer.h"

namespace voices {
namespace {

// Loudness steps, as the root mean square of 16-bit samples: the mouth opens where the sound is
// audible, as a text's sound begins (LeadTrimmer).
constexpr double kAudible = LeadTrimmer::kAudible;
// Opener and wider past these shares of the loudest the voice has been: voices differ in
// loudness by more than the mouth's steps.
constexpr double kOpen = 0.3;
constexpr double kWide = 0.6;

} // namespace

charfile::MouthShape MouthFor(double level, double loudest, Viseme viseme) {
    // How open the mouth is follows the loudness alone; the sound being made chooses among the
    // shapes of that openness.
    if (level < kAudible) {
        return charfile::MouthShape::Closed;
    }
    if (level < kOpen * loudest) {
        return viseme == Viseme::Narrow ? charfile::MouthShape::Narrow
                                        : charfile::MouthShape::SlightlyOpen;
    }
    if (viseme == Viseme::Round) {
        return charfile::MouthShape::Round;
    }
    return level < kWide * loudest ? charfile::MouthShape::Open : charfile::MouthShape::Wide;
}

} // namespace voices
