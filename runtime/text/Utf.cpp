// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Utf.h"

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// One UTF-8 sequence from `text` at `at`: its code point, or false for an ill-formed one. `at`
// moves past what was read: the whole sequence, or the longest start of one that could still
// have been valid (at least one byte), so that each bad stretch gives one replacement.
bool DecodeUtf8(std::string_view text, std::size_t& at, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must make sure that `at` is below text.size(), since the lead byte is read
    // unchecked.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) {
        point = lead;
        return true;
    }
    int extra = 0;
    // The range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        point = lead & 0x0F;
        // After E0 a second byte below A0 would be overlong (E0 80 80 is U+0000 again); after ED
        // one above 9F would give a surrogate (ED A0 80 is U+D800).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it starts the next sequence: E2 82 41 gives one
        // U+FFFD and then 'A'.
        if (at >= text.size() || byte(at) < low || byte(at) > high) {
            return false;
        }
        point = (point << 6) | (byte(at++) & 0x3F);
        // Only the second byte has a narrowed range; later ones take the full 80..BF.
        low = 0x80;
        high = 0xBF;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string wide;
    // Enough for the whole result: each code point or bad stretch takes at least as many bytes as
    // it gives UTF-16 units.
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        if (!DecodeUtf8(text, at, point)) {
            wide.push_back(kReplacement);
        } else if (point >= 0x10000) {
            // U+1F600 becomes 0xF600 here; its top ten bits 0x3D give D83D and its low ten bits
            // 0x200 give DE00.
            point -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(point));
        }
    }
    return wide;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out.push_back('?');
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}
