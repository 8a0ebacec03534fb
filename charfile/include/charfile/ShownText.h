// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a character file as it may be shown to a person: every character that would not show
// as itself (a control or format character such as a right-to-left override, a zero-width space,
// a line or paragraph separator) written out as its code, "\u202E", so that a name cannot hide
// part of itself or turn the text around it.
#pragma once

#include <string>
#include <string_view>

namespace charfile {

// `utf8` with its invisible characters written out; the same text when it has none.
std::string Shown(std::string_view utf8);

} // namespace charfile
