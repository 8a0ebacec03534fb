// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/CharacterFolders.h"
#include "engine/EngineServices.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds the ordered list of folders that may hold characters, and turns a key into the files it
// may name. The user's data folder comes first, then the system ones, then the one beside the
// running program. CharacterFileCandidates keeps the order it is given, so a file in an earlier
// folder comes before its namesakes. An unset variable reads as empty text, which the defaults
// then replace.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The XDG rules ignore relative entries.
void AddIfAbsolute(std::vector<std::string>& folders, const std::string& base) {
    if (!base.empty() && base.front() == '/') {
        folders.push_back(base + "/familiar/characters");
    }
}

} // namespace

std::vector<std::string> DefaultCharacterFolders() {
    std::vector<std::string> folders;
    std::string dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty() && !Environment("HOME").empty()) {
        dataHome = Environment("HOME") + "/.local/share";
    }
    AddIfAbsolute(folders, dataHome);

    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    std::size_t start = 0;
    while (start <= dataDirs.size()) {
        // The last entry has no colon after it, so npos is cut to the size: "/a:/b" gives "/a"
        // from 0, "/b" from 3, then start is 6 and the loop ends.
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        AddIfAbsolute(folders, dataDirs.substr(start, end - start));
        start = end + 1;
    }

    std::error_code failure;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        // A program at /opt/x/bin/app gives /opt/x/share/familiar/characters.
        folders.push_back(
            (executable.parent_path() / "../share/familiar/characters").lexically_normal());
    }
    return folders;
}

std::vector<std::string> CharacterFileCandidates(const std::string& key,
                                                 const std::vector<std::string>& folders) {
    if (key.find('/') != std::string::npos) {
        return {key};
    }
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / key;
        std::error_code failure;
        // With an error code passed, a missing or unreadable folder is skipped rather than thrown
        // about.
        if (fs::is_regular_file(candidate, failure)) {
            files.push_back(candidate.string());
        }
    }
    return files;
}

} // namespace engine
