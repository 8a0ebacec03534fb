// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces acstool's messages are made of: a name as they quote it, and the system's reason
// for a failed call.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace tools {

// A name from the user or a file, in straight quotes. What would not show is written out when
// the whole message is printed (Fail).
inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Why the last system call failed, in the C library's words.
inline std::string SystemError() {
    return std::strerror(errno);
}

} // namespace tools
