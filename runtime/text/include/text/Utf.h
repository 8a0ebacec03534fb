// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16, each into the other. Bytes that are not valid UTF-8 become U+FFFD, one for
// each bad stretch; a lone surrogate becomes '?'. Neither direction ever fails.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
