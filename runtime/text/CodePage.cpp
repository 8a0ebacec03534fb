// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CodePage.h"

#include "text/Utf.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// Naming the byte order matches char16_t in memory and keeps iconv from adding a byte order mark.
const char* const kWideCodeSet =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

bool CodePageIsUtf8() {
    const char* codeSet = nl_langinfo(CODESET);
    // The second name is what glibc reports for plain ASCII in the "C" locale; ASCII is a subset
    // of UTF-8, so it takes the same route.
    return std::strcmp(codeSet, "UTF-8") == 0 || std::strcmp(codeSet, "ANSI_X3.4-1968") == 0;
}

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open signals failure with -1 cast to its handle type, not with null.
    bool Ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as goes; returns false at input it cannot take, which stays in
    // `in`. `out` gets what was converted.
    bool Convert(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* outAt = buffer;
            std::size_t outLeft = sizeof buffer;
            // iconv takes a non-const pointer although it does not change the input.
            char* inAt = const_cast<char*>(in);
            const std::size_t result = iconv(handle_, &inAt, &inLeft, &outAt, &outLeft);
            in = inAt;
            out.append(buffer, outAt);
            // E2BIG only means that the buffer is full, so the loop goes on with an empty one.
            // Other errors leave `in` at the offending sequence.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

private:
    iconv_t handle_;
};

std::u16string CodePageToWide(std::string_view text, const char* codeSet) {
    Converter converter(kWideCodeSet, codeSet);
    if (!converter.Ok()) {
        // Without a converter for this code set, the text is read as UTF-8.
        return Utf8ToUtf16(text);
    }
    std::string bytes;
    const char* in = text.data();
    std::size_t inLeft = text.size();
    // Each failure adds one U+FFFD and drops one byte, so the input shrinks and the loop ends.
    while (!converter.Convert(in, inLeft, bytes)) {
        const char16_t replacement = kReplacement;
        bytes.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
        ++in;
        --inLeft;
    }
    std::u16string wide(bytes.size() / 2, u'\0');
    // Copied as bytes because the string's buffer holds chars, not char16_t objects.
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    return wide;
}

std::string WideToCodePage(std::u16string_view text, const char* codeSet) {
    Converter converter(codeSet, kWideCodeSet);
    if (!converter.Ok()) {
        return Utf16ToUtf8(text);
    }
    std::string out;
    const char* in = reinterpret_cast<const char*>(text.data());
    std::size_t inLeft = text.size() * 2;
    while (!converter.Convert(in, inLeft, out)) {
        out.push_back('?');
        char16_t unit = 0;
        std::memcpy(&unit, in, sizeof unit);
        // A surrogate pair is one character and should give one question mark: 0xD83D & 0xFC00 is
        // 0xD800, so 0xD83D 0xDE00 is skipped as four bytes. A high surrogate at the very end has
        // only two bytes left to skip.
        const bool pair = (unit & 0xFC00) == 0xD800 && inLeft >= 4;
        const std::size_t skip = pair ? 4 : 2;
        in += skip;
        inLeft -= skip;
    }
    return out;
}

} // namespace

std::u16string ToWide(std::string_view text) {
    return CodePageIsUtf8() ? Utf8ToUtf16(text) : CodePageToWide(text, nl_langinfo(CODESET));
}

std::string FromWide(std::u16string_view text) {
    return CodePageIsUtf8() ? Utf16ToUtf8(text) : WideToCodePage(text, nl_langinfo(CODESET));
}
