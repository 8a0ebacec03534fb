// SPDX-License-Identifier: GPL-3.0-or-later
// Where a bare character name such as "Genie.acs" is looked for.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The files a key may name, in the order they are tried: a key with a '/' is the path it is; a
// bare name is each regular file of that name in `folders`. Only the first is loaded.
std::vector<std::string> CharacterFileCandidates(const std::string& key,
                                                 const std::vector<std::string>& folders);

} // namespace engine
