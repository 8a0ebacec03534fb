// SPDX-License-Identifier: GPL-3.0-or-later
// BSTR: a counted UTF-16 string whose length is stored before its first character, so it may
// hold NULs. WideString owns one.
#pragma once

#include "com/Types.h"

#include <string>
#include <string_view>

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, ULONG length);
void SysFreeString(BSTR text);
ULONG SysStringLen(BSTR text);

class WideString {
public:
    WideString() = default;
    WideString(std::u16string_view text);
    // A null pointer, like a null BSTR, is the empty string.
    WideString(const char16_t* text)
        : WideString(text ? std::u16string_view(text) : std::u16string_view()) {}
    WideString(const WideString& other);
    WideString(WideString&& other) noexcept;
    WideString& operator=(const WideString& other);
    WideString& operator=(WideString&& other) noexcept;
    ~WideString();

    static WideString Attach(BSTR owned);
    BSTR Detach();
    // The slot for an out-parameter; whatever was held is freed first.
    BSTR* Put();

    // A null BSTR is the empty string.
    BSTR Get() const { return bstr_; }
    std::u16string_view View() const;
    std::u16string Str() const { return std::u16string(View()); }
    ULONG Length() const { return SysStringLen(bstr_); }
    bool Empty() const { return Length() == 0; }

    friend bool operator==(const WideString& a, const WideString& b) {
        return a.View() == b.View();
    }

private:
    BSTR bstr_ = nullptr;
};
