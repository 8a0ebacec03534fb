// SPDX-License-Identifier: GPL-3.0-or-later
// Rich error information that travels beside a failing status, one slot per thread.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"

#include <string_view>

struct IErrorInfo : IUnknown {
    using Base = IUnknown;
    static constexpr IID iid{
        0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;

protected:
    ~IErrorInfo() = default;
};

// Replaces this thread's error information (null clears it).
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands over this thread's error information and clears the slot; S_FALSE when there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

namespace com {
ComPtr<IErrorInfo> CreateErrorInfo(const IID& iid, std::u16string_view source,
                                   std::u16string_view description);
// For an object failing a call: stores the description for this thread and returns `hr`.
HRESULT ReportError(HRESULT hr, const IID& iid, std::u16string_view source,
                    std::u16string_view description);
} // namespace com
