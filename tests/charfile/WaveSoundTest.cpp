// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the WAV files of frame sounds, which come from untrusted character files.
#include "charfile/WaveSound.h"

#include <gtest/gtest.h>

namespace {

// The lowest `width` bytes of `value`, lowest first, as RIFF stores numbers: Le(400, 2) gives 90
// 01 in hex. A width over 4 would shift past the 32 bits.
QByteArray Le(quint32 value, int width) {
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// `declaredData` is the size written in the data chunk, apart from the size of `data`, so a case
// can make the two disagree.
QByteArray Wave(int format, int channels, int rate, int bits, const QByteArray& data,
                quint32 declaredData) {
    // The fields worked out are bytes a second and bytes a frame: 176400 and 4 for 16-bit stereo
    // at 44100.
    QByteArray fmt = Le(format, 2) + Le(channels, 2) + Le(rate, 4) +
                     Le(rate * channels * bits / 8, 4) + Le(channels * bits / 8, 2) + Le(bits, 2);
    // The LIST chunk has an odd length, so a zero byte that its size leaves out follows it. A
    // reader has to step over both to find the data.
    QByteArray body = "WAVE" + QByteArray("fmt ") + Le(16, 4) + fmt + "LIST" + Le(3, 4) + "abc" +
                      QByteArray(1, '\0') + "data" + Le(declaredData, 4) + data;
    return "RIFF" + Le(body.size(), 4) + body;
}

TEST(WaveSound, ReadsSixteenBitPcmAndRefusesTheRest) {
    const QByteArray samples(400, '\x01');
    struct Case {
        const char* label;
        QByteArray bytes;
        bool read;
        qsizetype pcmBytes;
    };
    // A size of 0x7FFFFFFF is cut to the 400 bytes present. Stereo frames take 4 bytes, so 399
    // bytes leave 99 whole frames, 396 bytes. The cut at 30 leaves 10 of the format's 16 bytes.
    const Case cases[] = {
        {"mono", Wave(1, 1, 22050, 16, samples, 400), true, 400},
        {"stereo", Wave(1, 2, 44100, 16, samples, 400), true, 400},
        {"data claims more than there is", Wave(1, 1, 22050, 16, samples, 0x7FFFFFFF), true, 400},
        {"a half sample is dropped", Wave(1, 2, 22050, 16, samples.left(399), 399), true, 396},
        {"8-bit", Wave(1, 1, 22050, 8, samples, 400), false, 0},
        {"not PCM", Wave(3, 1, 22050, 16, samples, 400), false, 0},
        {"six channels", Wave(1, 6, 22050, 16, samples, 400), false, 0},
        {"no rate", Wave(1, 1, 0, 16, samples, 400), false, 0},
        {"not RIFF", QByteArray("RIFX") + Wave(1, 1, 22050, 16, samples, 400).mid(4), false, 0},
        {"cut in the format", Wave(1, 1, 22050, 16, samples, 400).left(30), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<charfile::WaveSound> sound = charfile::ParseWave(c.bytes);
        EXPECT_EQ(sound.has_value(), c.read) << c.label;
        // Keeps a wrong outcome, already reported above, from reading an empty optional.
        if (sound && c.read) {
            EXPECT_EQ(sound->pcm.size(), c.pcmBytes) << c.label;
        }
    }
}

TEST(WaveSound, GivesTheFormat) {
    const std::optional<charfile::WaveSound> sound =
        charfile::ParseWave(Wave(1, 2, 44100, 16, QByteArray(8, '\0'), 8));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 44100);
}

} // namespace
