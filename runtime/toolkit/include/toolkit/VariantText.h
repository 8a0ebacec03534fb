// SPDX-License-Identifier: GPL-3.0-or-later
// A variant's text in the program's 8-bit code page.
#pragma once

#include "com/Variant.h"

#include <string>

// VT_EMPTY and VT_NULL give ""; anything without text throws EVariantTypeCastError.
std::string VarToStr(const OleVariant& value);
std::string VarToStr(const VARIANT& value);
