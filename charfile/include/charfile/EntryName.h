// SPDX-License-Identifier: GPL-3.0-or-later
// The rule for the names of entries in a character file, shared by the reader and acstool. A name
// is a relative path in UTF-8 written in its one spelling: parts joined by single slashes, none
// of them empty, "." or "..", and a trailing slash for a folder. So two names that differ are two
// paths, and a name means the same to the reader as to a folder it is unpacked into.
#pragma once

#include <string>
#include <string_view>

namespace charfile {

// Empty when `name` is a safe entry name in its one spelling, else why it is not, in the user's
// language.
std::string UnsafeEntryNameReason(std::string_view name);

} // namespace charfile
