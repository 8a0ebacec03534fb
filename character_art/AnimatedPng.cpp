// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnimatedPng.h"

#include <QBuffer>

#include <array>
#include <cstdint>

namespace characters {
namespace {

// Joins still images into one animated PNG. Each frame is encoded on its own by Qt, its header and
// compressed pixels are picked out of the result, and both go into a single stream with freshly
// computed checksums. The first frame supplies the file's header and its ordinary image data;
// later ones must have an identical header and travel in animation chunks. One running number
// orders the control and data chunks together, so frames must be written in playing order.
const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// The CRC-32 that PNG requires, taken a byte at a time through a table built on the first call.
std::uint32_t Crc32(const QByteArray& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

// Most significant byte first, as PNG stores integers: 1000 goes out as 00 00 03 E8.
void Put32(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((value >> shift) & 0xff));
    }
}

void Put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xff));
}

// Needs four bytes from `at` on; the cast keeps bytes above 0x7f from being sign-extended into the
// value.
std::uint32_t Get32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The length counts the data alone, while the checksum covers the type and the data.
void PutChunk(QByteArray& out, const char* type, const QByteArray& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    Put32(out, Crc32(typed));
}

// What of one encoded frame goes into the animation: its header and its compressed pixels.
struct Encoded {
    QByteArray header;
    QByteArray pixels;
};

Expected<Encoded> Encode(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // One pixel format for all frames, so that their headers can agree.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
        return Unexpected("не удалось закодировать кадр в PNG");
    }
    Encoded encoded;
    // A chunk has 12 bytes besides its data: length, type and checksum. The header chunk, with 13
    // bytes of data, starts at 8, so the next starts at 33.
    for (qsizetype at = kSignature.size(); at + 12 <= png.size();) {
        const qsizetype length = Get32(png, at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        if (type == "IHDR") {
            encoded.header = data;
        } else if (type == "IDAT") {
            // An encoder may split the compressed stream over several chunks; joined in order they
            // are one stream again.
            encoded.pixels += data;
        }
        at += 12 + length;
    }
    if (encoded.header.size() != 13 || encoded.pixels.isEmpty()) {
        return Unexpected("в PNG кадра нет заголовка или данных");
    }
    return encoded;
}

// The frame control chunk: a whole frame at the corner, shown for `frameMs`, replacing what
// was there.
QByteArray FrameControl(std::uint32_t sequence, QSize size, int frameMs) {
    QByteArray control;
    Put32(control, sequence);
    Put32(control, static_cast<std::uint32_t>(size.width()));
    Put32(control, static_cast<std::uint32_t>(size.height()));
    Put32(control, 0);
    Put32(control, 0);
    // The delay is a fraction of a second, frameMs over 1000: 75 gives 75/1000. It must fit in 16
    // bits.
    Put16(control, static_cast<std::uint16_t>(frameMs));
    Put16(control, 1000);
    control.append('\0');
    control.append('\0');
    return control;
}

} // namespace

Expected<QByteArray> AnimatedPng(const std::vector<QImage>& frames, int frameMs) {
    if (frames.empty()) {
        return Unexpected("нет кадров для анимации");
    }
    const QSize size = frames.front().size();
    QByteArray out = kSignature;
    QByteArray header;
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].size() != size) {
            return Unexpected("кадр " + std::to_string(i) + " другого размера, чем первый");
        }
        const auto encoded = Encode(frames[i]);
        if (!encoded) {
            return Unexpected(encoded.error());
        }
        if (i > 0 && encoded->header != header) {
            return Unexpected("кадр " + std::to_string(i) + " закодирован иначе, чем первый");
        }
        if (i == 0) {
            header = encoded->header;
            PutChunk(out, "IHDR", header);
            QByteArray animation;
            Put32(animation, static_cast<std::uint32_t>(frames.size()));
            // Zero plays means endless repetition.
            Put32(animation, 0);
            PutChunk(out, "acTL", animation);
        }
        // With three frames the numbers run: control 0, control 1, data 2, control 3, data 4.
        PutChunk(out, "fcTL", FrameControl(sequence++, size, frameMs));
        if (i == 0) {
            PutChunk(out, "IDAT", encoded->pixels);
        } else {
            QByteArray data;
            Put32(data, sequence++);
            PutChunk(out, "fdAT", data + encoded->pixels);
        }
    }
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace characters
