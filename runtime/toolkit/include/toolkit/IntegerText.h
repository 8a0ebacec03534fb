// SPDX-License-Identifier: GPL-3.0-or-later
// Text to a 32-bit integer: leading spaces, then a signed decimal number or an unsigned
// hexadecimal one ("$", "x", "X", "0x" or "0X" before at most eight significant digits, read as
// a two's-complement pattern), and nothing after it.
#pragma once

#include <cstdint>
#include <string>

// Throws EConvertError "'%s' is not a valid integer value" with the whole text.
std::int32_t StrToInt(const std::string& text);
