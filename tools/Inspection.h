// SPDX-License-Identifier: GPL-3.0-or-later
// What check finds in a character file, and what pack finds in the file it has built before it
// puts it in place: the file read as the engine reads it, then every image it names decoded and
// every sound parsed, so that damage the loader leaves for later is found too; with a 2× set,
// every 2× image is decoded and must agree with its 1× image (ImageAgreement.h).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct Findings {
    // Each makes the file unfit; none: it is sound.
    std::vector<std::string> problems;
    // What the file holds that the engine ignores (an unknown key, say).
    std::vector<std::string> warnings;
};

// The findings of the character file at `path`.
Findings Inspect(const std::string& path);

} // namespace tools
