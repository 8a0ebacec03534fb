// SPDX-License-Identifier: GPL-3.0-or-later
// The mouth shape for a moment of sound: its loudness, against the loudest the voice has been,
// says how open the mouth is, closed where it is not audible, and the kind of sound being made
// rounds or narrows it.
#pragma once

#include "voices/Speaker.h"
#include "voices/SynthesisSink.h"

namespace voices {

// `loudest`: the loudest level of the voice so far.
charfile::MouthShape MouthFor(double level, double loudest, Viseme viseme);

} // namespace voices
