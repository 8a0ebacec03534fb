// SPDX-License-Identifier: GPL-3.0-or-later
// A stamp of everything the voices module's mode list is made from, cheap to take without
// opening the module: the module's file, the locale's code set (the records' texts are in it),
// where espeak-ng looks for its data and every voice and language file there, and the
// espeak-ng library (its version is in the records). flite's modes are the module's own list,
// whatever voice libraries are installed, so the module's file stands for them.
#pragma once

#include "voices/VoiceModule.h"

#include <cstdint>
#include <string>

std::uint64_t ModeFingerprint(const std::string& modulePath, const voices::ModeSources& sources);
