// SPDX-License-Identifier: GPL-3.0-or-later
// IUnknown and IDispatch, the roots of every interface here.
//
// Each interface names its ID as `iid` and its parent as `Base`, so that QueryInterface can be
// answered from the declarations alone.
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

struct IUnknown {
    static constexpr IID iid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// The automation base. Nothing here binds late, so it adds no methods.
struct IDispatch : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

protected:
    ~IDispatch() = default;
};
