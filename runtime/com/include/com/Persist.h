// SPDX-License-Identifier: GPL-3.0-or-later
// What an embeddable control offers its host: its saved state is handed to it when it is made,
// and it is closed when the host goes away.
#pragma once

#include "com/Unknown.h"

struct IPersistMemory : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0xBD1AE5E0, 0xA6AE, 0x11CE, {0xBD, 0x37, 0x50, 0x42, 0x00, 0xC1, 0x00, 0x00}};

    virtual HRESULT Load(const void* state, ULONG size) = 0;

protected:
    ~IPersistMemory() = default;
};

enum : DWORD {
    OLECLOSE_SAVEIFDIRTY = 0,
    OLECLOSE_NOSAVE = 1,
};

struct IOleObject : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HRESULT Close(DWORD saveOption) = 0;

protected:
    ~IOleObject() = default;
};
