// Where a bare character name such as "Genie.acs" is looked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A key with a '/' is the path it is; a bare name is the first regular file of that name in
// `folders`, or nothing.
std::optional<std::string> ResolveCharacterPath(const std::string& key,
                                                const std::vector<std::string>& folders);

} // namespace engine
