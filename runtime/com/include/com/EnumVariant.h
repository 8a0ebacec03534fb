// SPDX-License-Identifier: GPL-3.0-or-later
// The standard enumerator of automation values, as collections hand it out from _NewEnum.
#pragma once

#include "com/Variant.h"

struct IEnumVARIANT : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    // Writes up to `count` values and how many it wrote; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

protected:
    ~IEnumVARIANT() = default;
};
