// SPDX-License-Identifier: GPL-3.0-or-later
// The text-to-speech mode enumerator: its class, its interface and the record of one mode.
#pragma once

#include "com/Unknown.h"

#include <cstddef>

inline constexpr CLSID CLSID_TTSEnumerator{
    0xD67C0280, 0xC743, 0x11CD, {0x80, 0xE5, 0x00, 0xAA, 0x00, 0x3E, 0x4B, 0x50}};

inline constexpr std::size_t TTSI_NAMELEN = 262;

// One speech mode. Only the mode's GUID and its display name are read by the program; the
// other fields say which engine and voice serve it.
struct TTSMODEINFOA {
    GUID gEngineID;
    char szMfgName[TTSI_NAMELEN];
    char szProductName[TTSI_NAMELEN];
    GUID gModeID;
    // 8-bit text in the system code page, NUL-ended when shorter than the field.
    char szModeName[TTSI_NAMELEN];
    std::uint16_t language;
    char szLanguageTag[TTSI_NAMELEN];
    char szVoiceName[TTSI_NAMELEN];
    char reserved[80];
};
static_assert(sizeof(TTSMODEINFOA) == 1424, "the mode record is 1424 bytes");
static_assert(offsetof(TTSMODEINFOA, gModeID) == 540, "gModeID starts at byte 540");
static_assert(offsetof(TTSMODEINFOA, szModeName) == 556, "szModeName starts at byte 556");

struct ITTSEnumA : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x05EB6C6D, 0xDBAB, 0x11CD, {0xB3, 0xCA, 0x00, 0xAA, 0x00, 0x47, 0xBA, 0x4F}};

    // Fills up to `count` records and writes how many it filled; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, TTSMODEINFOA* modes, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;

protected:
    ~ITTSEnumA() = default;
};
