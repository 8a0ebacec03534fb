// SPDX-License-Identifier: GPL-3.0-or-later
// The animated PNG read back chunk by chunk, with an independent CRC, and every frame decoded
// again by Qt's own PNG reader.
#include "AnimatedPng.h"

#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace characters {
namespace {

// Takes an animated PNG apart and checks it against the frames it was made from. Chunks splits the
// file and checks each CRC with zlib. The main test then walks the pairs of frame control and
// image data, and Decode wraps each frame's data in a still PNG of its own for Qt to read. Frame
// draws the inputs, so the decoded pixels can be compared directly.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

// PNG numbers are big-endian: 00 00 03 e8 gives 1000. The cast to an unsigned byte keeps values
// from 0x80 up from being sign-extended. The caller must leave four bytes from `at` on.
std::uint32_t Read32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Covers a chunk's type and data but not its length, as PNG defines it.
std::uint32_t Crc(const QByteArray& typeAndData) {
    return static_cast<std::uint32_t>(crc32(0,
                                            reinterpret_cast<const Bytef*>(typeAndData.constData()),
                                            static_cast<uInt>(typeAndData.size())));
}

std::vector<Chunk> Chunks(const QByteArray& png) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Length, type and CRC take 12 bytes, the size of a chunk without data such as IEND. An IHDR
    // with 13 bytes of data moves `at` from 8 to 33.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = Read32(png, at);
        const QByteArray typed = png.mid(at + 4, 4 + length);
        EXPECT_EQ(Read32(png, at + 8 + length), Crc(typed)) << typed.left(4).toStdString();
        chunks.push_back({typed.left(4), typed.mid(4)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray Chunked(const char* type, const QByteArray& data) {
    QByteArray out;
    // The length counts the data alone, highest byte first: 13 is written as 00 00 00 0d.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((data.size() >> shift) & 0xff));
    }
    const QByteArray typed = QByteArray(type) + data;
    out.append(typed);
    const std::uint32_t crc = Crc(typed);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((crc >> shift) & 0xff));
    }
    return out;
}

// A still PNG of one frame's image data, as a reader without animation would see it.
QImage Decode(const QByteArray& header, const QByteArray& pixels) {
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunked("IHDR", header) +
                           Chunked("IDAT", pixels) + Chunked("IEND", {});
    // Converted to the format Frame draws in, so that the images compare equal. Unreadable data
    // gives a null image, which matches no frame.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

QImage Frame(QColor colour, int spot) {
    QImage image(20, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Spots 1, 7 and 13 give columns 1-6, 7-12 and 13-18. The bars never overlap, so swapped or
    // piled-up frames would show.
    p.fillRect(QRect(spot, 2, 6, 8), colour);
    return image;
}

TEST(AnimatedPng, EveryFrameComesBackAsDrawnInOrderWithItsTime) {
    const std::vector<QImage> frames{Frame(Qt::red, 1), Frame(QColor(0, 128, 255, 128), 7),
                                     Frame(Qt::darkGreen, 13)};
    const auto png = AnimatedPng(frames, 75);
    ASSERT_TRUE(png) << png.error();
    const std::vector<Chunk> chunks = Chunks(*png);
    std::vector<QByteArray> types;
    for (const Chunk& chunk : chunks) {
        types.push_back(chunk.type);
    }
    EXPECT_EQ(types, (std::vector<QByteArray>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT",
                                              "fcTL", "fdAT", "IEND"}));
    ASSERT_EQ(chunks.size(), 9u);
    const QByteArray& header = chunks[0].data;
    EXPECT_EQ(Read32(header, 0), 20u);
    EXPECT_EQ(Read32(header, 4), 12u);
    EXPECT_EQ(Read32(chunks[1].data, 0), 3u) << "frames";
    EXPECT_EQ(Read32(chunks[1].data, 4), 0u) << "played over and over";

    // Frame controls and fdAT chunks share one counter: 0 for the first frame, 1 and 2 for the
    // second, 3 and 4 for the third.
    std::uint32_t sequence = 0;
    std::size_t frame = 0;
    // Starts past IHDR and acTL and takes two chunks a frame, at 2, 4 and 6. IEND at 8 has no
    // partner and ends the loop.
    for (std::size_t i = 2; i + 1 < chunks.size(); i += 2, ++frame) {
        const QByteArray& control = chunks[i].data;
        ASSERT_EQ(control.size(), 26);
        EXPECT_EQ(Read32(control, 0), sequence++);
        EXPECT_EQ(Read32(control, 4), 20u);
        EXPECT_EQ(Read32(control, 8), 12u);
        EXPECT_EQ(control.mid(12, 8), QByteArray(8, '\0')) << "at the corner";
        // 0x004b is 75 and 0x03e8 is 1000. The explicit length is needed because the text starts
        // with a zero byte.
        EXPECT_EQ(control.mid(20, 4), QByteArray("\x00\x4b\x03\xe8", 4)) << "75/1000 s";
        EXPECT_EQ(control.mid(24, 2), QByteArray(2, '\0')) << "replaces the frame before";
        QByteArray pixels = chunks[i + 1].data;
        if (frame > 0) {
            EXPECT_EQ(Read32(pixels, 0), sequence++);
            // Without its sequence number, an fdAT holds what an IDAT would, so Decode can treat
            // every frame alike.
            pixels.remove(0, 4);
        }
        EXPECT_EQ(Decode(header, pixels), frames[frame]) << "frame " << frame;
    }
    EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_ARGB32), frames[0])
        << "a reader without animation shows the first frame";
}

TEST(AnimatedPng, RefusesNoFramesAndFramesOfAnotherSize) {
    const auto none = AnimatedPng({}, 75);
    ASSERT_FALSE(none);
    EXPECT_FALSE(none.error().empty());
    // The second frame, index 1, is 8 by 8 where the first is 20 by 12, and the error must contain
    // that index.
    const auto mixed = AnimatedPng({Frame(Qt::red, 1), QImage(8, 8, QImage::Format_ARGB32)}, 75);
    ASSERT_FALSE(mixed);
    EXPECT_NE(mixed.error().find("1"), std::string::npos) << mixed.error();
}

} // namespace
} // namespace characters
