// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/WaveFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <vector>

namespace voices {
namespace {

// Writes a small wave file, reads it back as raw bytes and compares the header and samples at
// fixed offsets; a second test checks that failure is reported. This helper puts numbers together
// from the highest byte down, independent of the machine's byte order: 0x22, 0x56 gives 0x5622,
// which is 22050.
std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

TEST(WaveFile, WritesMono16BitPcmWithItsRate) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.wav").toStdString();
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
    ASSERT_TRUE(WriteWaveFile(path, 22050, samples));

    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A 44-byte header and five samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(LittleEndian(bytes, 4, 4), 36u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(LittleEndian(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(LittleEndian(bytes, 24, 4), 22050u);
    // Bytes per second: 22050 samples of 2 bytes.
    EXPECT_EQ(LittleEndian(bytes, 28, 4), 44100u);
    EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(LittleEndian(bytes, 40, 4), 10u);
    // The fourth sample lies at 44 + 3 * 2 = 50.
    EXPECT_EQ(static_cast<std::int16_t>(LittleEndian(bytes, 50, 2)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(LittleEndian(bytes, 52, 2)), -32768);
}

TEST(WaveFile, ReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    // The folder "missing" is never made, so the file cannot be opened.
    EXPECT_FALSE(WriteWaveFile(dir.filePath("missing/out.wav").toStdString(), 8000, {}));
}

} // namespace
} // namespace voices
