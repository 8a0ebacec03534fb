// SPDX-License-Identifier: GPL-3.0-or-later
// VARIANT, the automation value, and OleVariant, which owns one.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_UNKNOWN = 13,
};

struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        LONG lVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
        IUnknown* punkVal;
    };
};

void VariantInit(VARIANT* value);
// Frees what the variant owns and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* value);
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Only conversion to VT_BSTR is offered: VT_EMPTY gives "", VT_I4 its decimal digits, VT_BSTR
// a copy; VT_NULL and object references have no text (DISP_E_TYPEMISMATCH).
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, std::uint16_t flags, VARTYPE vt);

class OleVariant {
public:
    OleVariant() { VariantInit(&v_); }
    OleVariant(LONG value);
    OleVariant(const WideString& text);
    OleVariant(const OleVariant& other);
    OleVariant& operator=(const OleVariant& other);
    ~OleVariant() { VariantClear(&v_); }

    // VT_DISPATCH even for an empty reference: a present argument that holds nothing.
    static OleVariant Dispatch(IDispatch* object);
    static OleVariant Null();

    VARTYPE Type() const { return v_.vt; }
    const VARIANT& Raw() const { return v_; }
    // The slot for an out-parameter; whatever was held is cleared first.
    VARIANT* Put();

private:
    VARIANT v_;
};
