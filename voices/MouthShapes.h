// SPDX-License-Identifier: GPL-3.0-or-later
// The mouth shape for a moment of sound: its loudness opens the mouth, and the kind of vowel
// being made rounds or narrows it.
#pragma once

#include "voices/Speaker.h"
#include "voices/SynthesisSink.h"

namespace voices {

charfile::MouthShape MouthFor(double level, Viseme viseme);

} // namespace voices
