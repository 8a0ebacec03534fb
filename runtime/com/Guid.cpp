// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/Guid.h"

#include "com/HResult.h"

namespace {

// Converts GUIDs to and from the 38-character braced text form. Writing goes through AppendHex and
// gives upper-case digits; reading goes through ReadHex and accepts either case. GUIDFromString
// checks the punctuation before it reads digits, and CLSIDFromString turns its empty result into a
// status.
constexpr char16_t kDigits[] = u"0123456789ABCDEF";

void AppendHex(std::u16string& out, std::uint64_t value, int digits) {
    // Starts at the highest digit and keeps leading zeros: 0x1CD with four digits uses shifts 12,
    // 8, 4 and 0 and gives 01CD.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Does no bounds check, so the caller must know that the digits lie inside the text. Reading 1F
// gives 1, then 1 * 16 + 15 = 31.
std::optional<std::uint64_t> ReadHex(std::u16string_view text, std::size_t at, int digits) {
    std::uint64_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexValue(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

} // namespace

std::u16string StringFromGUID(const GUID& guid) {
    std::u16string out;
    // 32 digits, 4 hyphens and 2 braces.
    out.reserve(38);
    out.push_back(u'{');
    AppendHex(out, guid.Data1, 8);
    out.push_back(u'-');
    AppendHex(out, guid.Data2, 4);
    out.push_back(u'-');
    AppendHex(out, guid.Data3, 4);
    out.push_back(u'-');
    // The first two bytes of Data4 form the fourth group and the other six the last.
    AppendHex(out, guid.Data4[0], 2);
    AppendHex(out, guid.Data4[1], 2);
    out.push_back(u'-');
    for (int i = 2; i < 8; ++i) {
        AppendHex(out, guid.Data4[i], 2);
    }
    out.push_back(u'}');
    return out;
}

HRESULT StringFromCLSID(const CLSID& clsid, std::u16string& text) {
    text = StringFromGUID(clsid);
    return S_OK;
}

std::optional<GUID> GUIDFromString(std::u16string_view text) {
    // The length is tested first, which keeps the fixed positions here and below in range.
    if (text.size() != 38 || text[0] != u'{' || text[37] != u'}' || text[9] != u'-' ||
        text[14] != u'-' || text[19] != u'-' || text[24] != u'-') {
        return std::nullopt;
    }
    const auto d1 = ReadHex(text, 1, 8);
    const auto d2 = ReadHex(text, 10, 4);
    const auto d3 = ReadHex(text, 15, 4);
    if (!d1 || !d2 || !d3) {
        return std::nullopt;
    }
    GUID guid{static_cast<std::uint32_t>(*d1),
              static_cast<std::uint16_t>(*d2),
              static_cast<std::uint16_t>(*d3),
              {}};
    // Where each byte's two digits start. The step from 22 to 25 skips the hyphen at 24, and the
    // last pair ends at 36, just before the brace.
    constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        const auto byte = ReadHex(text, kByteAt[i], 2);
        if (!byte) {
            return std::nullopt;
        }
        guid.Data4[i] = static_cast<std::uint8_t>(*byte);
    }
    return guid;
}

HRESULT CLSIDFromString(std::u16string_view text, CLSID& clsid) {
    const auto parsed = GUIDFromString(text);
    if (!parsed) {
        // A failed parse overwrites the output, so no earlier class ID is left in it.
        clsid = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    clsid = *parsed;
    return S_OK;
}
