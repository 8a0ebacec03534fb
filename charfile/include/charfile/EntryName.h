// The rule for the names of entries in a character file, shared by the reader and acstool.
#pragma once

#include <string>

namespace charfile {

// Empty when `name` is a safe relative entry name, else why it is not (in Russian).
std::string UnsafeEntryNameReason(const std::string& name);

} // namespace charfile
