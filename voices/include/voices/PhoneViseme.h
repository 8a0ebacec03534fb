// SPDX-License-Identifier: GPL-3.0-or-later
// The mouth's cue for a phone named in the phone sets that flite and Festival share: the CMU
// (radio) set of American English and the MRPA set of British English.
#pragma once

#include "voices/SynthesisSink.h"

#include <string_view>

namespace voices {

Viseme PhoneViseme(std::string_view phone);

} // namespace voices
