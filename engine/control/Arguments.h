// The automation arguments the control takes, read leniently where the meaning is plain, and
// the text conversions between the file's UTF-8 and the interfaces' UTF-16.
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

std::u16string Utf16(std::string_view text);
std::string Utf8(std::u16string_view text);

} // namespace engine
