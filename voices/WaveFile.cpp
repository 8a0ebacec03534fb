// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/WaveFile.h"

#include <fstream>

namespace voices {
namespace {

// Writes 16-bit mono samples as a WAVE file: a header whose sizes are worked out beforehand, then
// the samples, with numbers put out byte by byte so that the machine's own byte order does not
// matter.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

bool WriteWaveFile(const std::string& path, int sampleRate, std::span<const std::int16_t> samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    out.write("RIFF", 4);
    // The size of what follows this field: 36 header bytes plus the data, so 100 samples give 236.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const std::int16_t s : samples) {
        PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    }
    // Flushing first lets a failed write of buffered bytes show in the result.
    return static_cast<bool>(out.flush());
}

} // namespace voices
