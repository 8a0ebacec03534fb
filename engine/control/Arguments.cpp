// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/Arguments.h"

#include <QString>

namespace engine {

// No conversion is attempted, so even a VT_I2 or a numeric string yields nullopt.
std::optional<LONG> IntegerArgument(const VARIANT& value, LONG absent) {
    if (value.vt == VT_EMPTY) {
        return absent;
    }
    if (value.vt == VT_I4) {
        return value.lVal;
    }
    return std::nullopt;
}

// Converts into a temporary variant, which owns its BSTR and is cleared once the text has been
// copied out.
std::optional<std::u16string> TextArgument(const VARIANT& value) {
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) {
        return std::nullopt;
    }
    std::u16string result = BstrText(text.bstrVal);
    VariantClear(&text);
    return result;
}

// Taking the length from the BSTR keeps embedded null characters.
std::u16string BstrText(BSTR text) {
    return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

} // namespace engine
