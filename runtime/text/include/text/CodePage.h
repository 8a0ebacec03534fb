// SPDX-License-Identifier: GPL-3.0-or-later
// Text between the program's 8-bit strings in the system code page (the code set of the user's
// locale; "C" and POSIX count as UTF-8) and UTF-16. A character that the code page cannot hold
// becomes '?'; bytes that are not valid text become U+FFFD. Neither direction ever fails.
#pragma once

#include <string>
#include <string_view>

std::u16string ToWide(std::string_view text);
std::string FromWide(std::u16string_view text);
