// SPDX-License-Identifier: GPL-3.0-or-later
// A sound as a 16-bit mono PCM WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace voices {

// False when the file could not be written.
bool WriteWaveFile(const std::string& path, int sampleRate, std::span<const std::int16_t> samples);

} // namespace voices
