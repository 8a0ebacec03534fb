// SPDX-License-Identifier: GPL-3.0-or-later
// The automation arguments the control takes, read leniently where the meaning is plain.
#pragma once

#include "com/Variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// VT_I4 as it is, VT_EMPTY as `absent`; anything else has no integer.
std::optional<LONG> IntegerArgument(const VARIANT& value, LONG absent);
// VT_BSTR as it is, VT_EMPTY as the empty text, VT_I4 as its digits; anything else has no text.
std::optional<std::u16string> TextArgument(const VARIANT& value);

// A null BSTR is the empty text; the length is the BSTR's own.
std::u16string BstrText(BSTR text);

} // namespace engine
