// SPDX-License-Identifier: GPL-3.0-or-later
// A stamp of everything the voices module's mode list is made from, cheap to take without
// opening the module: the module's file, the locale's code set (the records' texts are in it),
// the library path, and what the engines said their lists were read from (the values of
// environment variables, the status of files and folders, every entry under some folders).
#pragma once

#include "voices/VoiceModule.h"

#include <cstdint>
#include <string>

std::uint64_t ModeFingerprint(const std::string& modulePath, const voices::ModeSources& sources);
