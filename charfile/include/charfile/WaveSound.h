// SPDX-License-Identifier: GPL-3.0-or-later
// The PCM samples of a WAV file (16-bit, mono or stereo), read with every size checked: how the
// engine plays a character's sounds and acstool checks them.
#pragma once

#include <QByteArray>

#include <optional>

namespace charfile {

struct WaveSound {
    int channels = 1;
    int sampleRate = 0;
    // Interleaved 16-bit little-endian samples.
    QByteArray pcm;
};

// None for anything but a RIFF WAVE of 16-bit PCM, one or two channels.
std::optional<WaveSound> ParseWave(const QByteArray& bytes);

} // namespace charfile
