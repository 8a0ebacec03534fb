// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/PngImage.h"

#include "translation/Tr.h"

#include <QBuffer>

#include <png.h>

#include <algorithm>
#include <initializer_list>

#include <cstdio>
#include <cstring>
#include <vector>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// What the decoder works on. libpng leaves a function by a long jump when it fails, past any
// destructor: everything that must outlive a failure lives here, made before the jump is set.
struct Decoding {
    const QByteArray* bytes = nullptr;
    // Offset of the next unread byte. Read moves it on only after checking what is left, so it
    // never passes the end of `bytes`.
    std::size_t at = 0;
    int maxSide = 0;
    QImage image;
    std::vector<png_bytep> rows;
    char failure[160] = {};
};

// libpng requires that this handler never return. The jump lands at the setjmp in DecodeInto,
// which then gives false, and DecodePng turns the kept message into a Reason.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->failure, sizeof decoding->failure, "%s", message);
    png_longjmp(png, 1);
}

// Qt's reader passes libpng's warnings on to the standard error stream; here they pass.
void OnWarning(png_structp, png_const_charp) {}

// Our own failures, passed through libpng's error call as these words.
constexpr const char* kCutShort = "familiar: cut short";
constexpr const char* kTooLarge = "familiar: too large";
constexpr const char* kNoMemory = "familiar: no memory";

void Read(png_structp png, png_bytep out, std::size_t count) {
    auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
    // Compared with what is left rather than by adding to `at`, so a huge `count` cannot wrap.
    // With 100 bytes and `at` 90, a read of 16 fails, since only 10 remain.
    if (count > static_cast<std::size_t>(decoding->bytes->size()) - decoding->at) {
        png_error(png, kCutShort);
    }
    std::memcpy(out, decoding->bytes->constData() + decoding->at, count);
    decoding->at += count;
}

// Reads the whole image into `decoding.image`, as 8-bit ARGB with straight alpha. Gamma is left
// as the file has it, as Qt's reader leaves it.
bool DecodeInto(png_structp png, png_infop info, Decoding& decoding) {
    // Gives 0 when the jump is set and 1 when OnError comes back here, so it must come before the
    // libpng calls below.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, &decoding, Read);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Checked before the image is allocated, so a small file claiming huge sides costs no pixel
    // memory.
    if (width > static_cast<png_uint_32>(decoding.maxSide) ||
        height > static_cast<png_uint_32>(decoding.maxSide)) {
        png_error(png, kTooLarge);
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // ARGB32 is one 32-bit word per pixel: in memory that is B, G, R, A on a little-endian machine
    // and A, R, G, B on a big-endian one, while libpng gives R, G, B, A.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
    } else {
        png_set_swap_alpha(png);
    }
    png_set_interlace_handling(png);
    // Puts the requested conversions into effect, so they must all be set by now. Rows are four
    // bytes per pixel from here on, which is what the image's lines hold.
    png_read_update_info(png, info);
    decoding.image =
        QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (decoding.image.isNull()) {
        png_error(png, kNoMemory);
    }
    decoding.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        decoding.rows[y] = decoding.image.scanLine(static_cast<int>(y));
    }
    png_read_image(png, decoding.rows.data());
    // Reads on to the closing chunk, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    return true;
}

bool Says(const char* message, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return std::strstr(message, word) != nullptr; });
}

// What libpng's `message` means, in our words.
std::string Reason(const char* message, int maxSide) {
    if (std::strcmp(message, kCutShort) == 0 || Says(message, {"Not enough", "end of"})) {
        return Filled(Tr("charfile", "it is cut short"));
    }
    if (std::strcmp(message, kTooLarge) == 0) {
        return Filled(Tr("charfile", "it is larger than %1×%1 pixels"), maxSide);
    }
    if (std::strcmp(message, kNoMemory) == 0 || Says(message, {"memory", "Out of"})) {
        return Filled(Tr("charfile", "there is not enough memory to decode it"));
    }
    // The first match wins, so order matters: "IHDR: CRC error" must be told of as a checksum
    // before the header test sees "IHDR".
    if (Says(message, {"CRC"})) {
        return Filled(Tr("charfile", "a checksum does not match"));
    }
    if (Says(message, {"Not a PNG", "signature", "ASCII conversion"})) {
        return Filled(Tr("charfile", "it is not a PNG image"));
    }
    if (Says(message, {"invalid", "incorrect", "Extra compressed", "Too much image", "too far",
                       "distance", "length", "stream"})) {
        return Filled(Tr("charfile", "its compressed pixels are damaged"));
    }
    if (Says(message, {"IHDR", "Invalid", "width", "height", "depth", "color type"})) {
        return Filled(Tr("charfile", "its header is not valid"));
    }
    return Filled(Tr("charfile", "its data is damaged"));
}

} // namespace

Expected<QImage> DecodePng(const QByteArray& bytes, int maxSide) {
    Decoding decoding;
    decoding.bytes = &bytes;
    decoding.maxSide = maxSide;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, OnError, OnWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Unexpected(Reason(kNoMemory, maxSide));
    }
    // The jump stays inside DecodeInto, so `png` and `info` keep their values here and are freed
    // on success and failure alike.
    const bool decoded = DecodeInto(png, info, decoding);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        return Unexpected(Reason(decoding.failure, maxSide));
    }
    // libpng delivers straight alpha; this scales the colours by it, so a red of 255 at alpha 128
    // becomes 128.
    decoding.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return std::move(decoding.image);
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace charfile
