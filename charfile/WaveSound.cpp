// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/WaveSound.h"

#include <cstdint>

namespace charfile {
namespace {

// Builds the number from its highest byte down: the bytes 44 AC (hex) give 0xAC44 = 44100. The
// `width` bytes from `at` must lie within `bytes`.
std::uint32_t Little(const QByteArray& bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::optional<WaveSound> ParseWave(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WaveSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        const qsizetype available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                return std::nullopt;
            }
            const std::uint32_t format = Little(bytes, body, 2);
            sound.channels = static_cast<int>(Little(bytes, body + 2, 2));
            // A rate above the int range turns negative here and then fails the lower bound below.
            sound.sampleRate = static_cast<int>(Little(bytes, body + 4, 4));
            const std::uint32_t bits = Little(bytes, body + 14, 2);
            if (format != 1 || bits != 16 || sound.channels < 1 || sound.channels > 2 ||
                sound.sampleRate < 1000 || sound.sampleRate > 192000) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            // The frame size below needs the channel count, so samples that come before their
            // format are refused.
            if (!haveFormat) {
                return std::nullopt;
            }
            // A data chunk that claims more than the file holds is cut to what is there.
            const qsizetype length = std::min<qsizetype>(size, available);
            // Two bytes per sample and channel, and a partial last frame is dropped: 10 bytes of
            // stereo keep 8.
            const qsizetype frame = 2 * sound.channels;
            sound.pcm = bytes.mid(body, length - length % frame);
            return sound;
        }
        // Unlike a data chunk, any other chunk must lie whole within the file.
        if (size > static_cast<std::uint32_t>(available)) {
            return std::nullopt;
        }
        // An odd chunk is followed by a pad byte: from `body`, size 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace charfile
