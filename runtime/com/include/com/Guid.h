// SPDX-License-Identifier: GPL-3.0-or-later
// GUIDs and their braced text form, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
#pragma once

#include "com/Types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::array<std::uint8_t, 8> Data4;

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes in memory");

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The 38-character braced form with upper-case hexadecimal digits.
std::u16string StringFromGUID(const GUID& guid);
HRESULT StringFromCLSID(const CLSID& clsid, std::u16string& text);

// Accepts the braced form in either case; anything else is refused.
std::optional<GUID> GUIDFromString(std::u16string_view text);
HRESULT CLSIDFromString(std::u16string_view text, CLSID& clsid);
