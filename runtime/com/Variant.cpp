// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/Variant.h"

#include <string>

// Manages values whose vt tag says what they hold and whether they own it. Strings and interface
// pointers are owned: VariantClear frees or releases them, and VariantCopy duplicates the string
// or adds a reference. VariantInit overwrites without releasing, so it suits only storage that
// owns nothing. OleVariant builds on these functions, initialising its value before anything
// copies into it.
void VariantInit(VARIANT* value) {
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    value->punkVal = nullptr;
}

HRESULT VariantClear(VARIANT* value) {
    if (!value) {
        return E_POINTER;
    }
    switch (value->vt) {
    case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
    case VT_DISPATCH:
        if (value->pdispVal) {
            value->pdispVal->Release();
        }
        break;
    case VT_UNKNOWN:
        if (value->punkVal) {
            value->punkVal->Release();
        }
        break;
    default:
        break;
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
    if (!dest || !source) {
        return E_POINTER;
    }
    if (dest == source) {
        return S_OK;
    }
    // The new value is complete before the destination is cleared, so a failed string allocation
    // leaves the destination as it was.
    VARIANT copy = *source;
    switch (source->vt) {
    case VT_BSTR:
        copy.bstrVal = source->bstrVal
                           ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal))
                           : nullptr;
        if (source->bstrVal && !copy.bstrVal) {
            return E_OUTOFMEMORY;
        }
        break;
    case VT_DISPATCH:
    // Both interface kinds share the union's storage, so punkVal serves for either.
    case VT_UNKNOWN:
        if (source->punkVal) {
            // Counted before the destination is cleared, in case that holds the last other
            // reference to the same object.
            source->punkVal->AddRef();
        }
        break;
    default:
        break;
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, std::uint16_t, VARTYPE vt) {
    if (!dest || !source) {
        return E_POINTER;
    }
    // Text is the one target type supported.
    if (vt != VT_BSTR) {
        return DISP_E_TYPEMISMATCH;
    }
    BSTR text = nullptr;
    switch (source->vt) {
    case VT_EMPTY:
        // Gives an allocated empty string, because a null result is taken below as out of memory.
        text = SysAllocStringLen(nullptr, 0);
        break;
    case VT_I4: {
        const std::string digits = std::to_string(source->lVal);
        // The digits and minus sign are ASCII, so widening each char gives valid UTF-16.
        const std::u16string wide(digits.begin(), digits.end());
        text = SysAllocStringLen(wide.data(), static_cast<ULONG>(wide.size()));
        break;
    }
    case VT_BSTR:
        text = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (!text) {
        return E_OUTOFMEMORY;
    }
    // The text is already separate here, so source and destination may be the same variant.
    VariantClear(dest);
    dest->vt = VT_BSTR;
    dest->bstrVal = text;
    return S_OK;
}

OleVariant::OleVariant(LONG value) {
    VariantInit(&v_);
    v_.vt = VT_I4;
    v_.lVal = value;
}

OleVariant::OleVariant(const WideString& text) {
    VariantInit(&v_);
    v_.vt = VT_BSTR;
    v_.bstrVal = SysAllocStringLen(text.Get(), text.Length());
}

OleVariant::OleVariant(const OleVariant& other) {
    // VariantCopy clears its destination, so the tag must be valid first.
    VariantInit(&v_);
    VariantCopy(&v_, &other.v_);
}

OleVariant& OleVariant::operator=(const OleVariant& other) {
    VariantCopy(&v_, &other.v_);
    return *this;
}

OleVariant OleVariant::Dispatch(IDispatch* object) {
    OleVariant result;
    result.v_.vt = VT_DISPATCH;
    result.v_.pdispVal = object;
    if (object) {
        // The variant needs its own reference to release later; the caller keeps theirs.
        object->AddRef();
    }
    return result;
}

OleVariant OleVariant::Null() {
    OleVariant result;
    result.v_.vt = VT_NULL;
    return result;
}

VARIANT* OleVariant::Put() {
    // Releases the held value first, as a callee writing through the pointer would overwrite it.
    VariantClear(&v_);
    return &v_;
}
