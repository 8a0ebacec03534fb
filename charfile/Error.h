// SPDX-License-Identifier: GPL-3.0-or-later
// A refusal of a character file, thrown inside the reader and turned into a message at its edge,
// and the quoting of names in those messages.
#pragma once

#include "charfile/ShownText.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace charfile {

class CharacterFileError : public std::runtime_error {
public:
    explicit CharacterFileError(const std::string& what) : std::runtime_error(what) {}
};

// A name from the file as a message shows it.
inline std::string Quoted(std::string_view text) {
    return "\"" + Shown(text) + "\"";
}

} // namespace charfile
