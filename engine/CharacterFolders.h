// Where a bare character name such as "Genie.acs" is looked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The user's folder ($XDG_DATA_HOME), the system's ($XDG_DATA_DIRS), the one installed beside
// the program, then the build tree's; each ends in familiar/characters.
std::vector<std::string> DefaultCharacterFolders();

// A key with a '/' is the path it is; a bare name is the first regular file of that name in
// `folders`, or nothing.
std::optional<std::string> ResolveCharacterPath(const std::string& key,
                                                const std::vector<std::string>& folders);

} // namespace engine
