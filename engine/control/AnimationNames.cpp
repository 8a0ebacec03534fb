// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/AnimationNames.h"

namespace engine {

// Each call makes a separate enumerator starting at the first name, so two loops over one
// collection do not disturb each other.
HRESULT AnimationNames::get__NewEnum(IUnknown** enumerator) {
    if (!enumerator) {
        return E_POINTER;
    }
    IEnumVARIANT* made = com::Make<NameEnumerator>(names_, 0).Detach();
    *enumerator = made;
    return S_OK;
}

// Copies up to `count` names, each as a new BSTR the caller must clear. With 3 names left and a
// count of 5 it writes 3, sets `fetched` to 3 and returns S_FALSE. Null `values` is accepted only
// for a count of 0.
HRESULT NameEnumerator::Next(ULONG count, VARIANT* values, ULONG* fetched) {
    if (!values && count > 0) {
        return E_POINTER;
    }
    ULONG written = 0;
    while (written < count && position_ < names_->size()) {
        VARIANT& value = values[written];
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = WideString((*names_)[position_]).Detach();
        ++written;
        ++position_;
    }
    if (fetched) {
        *fetched = written;
    }
    return written == count ? S_OK : S_FALSE;
}

// Stops at the end of the list: from position 1 of 3, skipping 5 leads to position 3 and S_FALSE.
// `position_` thus stays within the size and `left` cannot wrap.
HRESULT NameEnumerator::Skip(ULONG count) {
    const std::size_t left = names_->size() - position_;
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT NameEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

// The copy starts at the current position, not at the first name.
HRESULT NameEnumerator::Clone(IEnumVARIANT** copy) {
    if (!copy) {
        return E_POINTER;
    }
    *copy = com::Make<NameEnumerator>(names_, position_).Detach();
    return S_OK;
}

} // namespace engine
