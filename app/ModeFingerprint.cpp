// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeFingerprint.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Deeper than the engines' own folders go; a bound on a loop of links.
constexpr int kDeepestFolder = 8;

// A running 64-bit FNV-1a hash: each byte is mixed in by exclusive or, then a multiplication, so
// the order of the Add calls counts as much as their content.
class Stamp {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
        // A closing 0xFF, a byte that UTF-8 text does not contain, marks where a text ends;
        // without it "ab" then "c" would stamp the same as "a" then "bc".
        hash_ = (hash_ ^ 0xFF) * 0x100000001B3ULL;
    }

    void Add(const struct stat& status) {
        // Size and modification time tell of a rewrite; device and inode tell of another file put
        // in the same place.
        Add(std::to_string(status.st_dev) + ' ' + std::to_string(status.st_ino) + ' ' +
            std::to_string(status.st_mode) + ' ' + std::to_string(status.st_size) + ' ' +
            std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec));
    }

    // Links are followed, as the module's readers follow them.
    bool AddFile(int folder, const char* name) {
        struct stat status {};
        if (fstatat(folder, name, &status, 0) != 0) {
            // A missing file leaves its own mark, so the stamp changes once it appears.
            Add("-");
            return false;
        }
        Add(status);
        return S_ISDIR(status.st_mode);
    }

    void AddPath(const std::string& path) {
        Add(path);
        AddFile(AT_FDCWD, path.c_str());
    }

    // Every entry under `path`, in name order; a folder's own stamp changes when an entry is
    // added, removed or renamed, a file's when it is rewritten.
    void AddTree(int parent, const char* path, int depth) {
        Add(path);
        // The root has depth 0. A folder at depth 8 is still listed; its entries, at depth 9, are
        // stamped but not opened.
        if (!AddFile(parent, path) || depth > kDeepestFolder) {
            return;
        }
        const int fd = openat(parent, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* folder = fd >= 0 ? fdopendir(fd) : nullptr;
        if (!folder) {
            // fdopendir takes the descriptor over only when it succeeds, so after a failure it is
            // closed here.
            if (fd >= 0) {
                close(fd);
            }
            return;
        }
        std::vector<std::string> names;
        while (const dirent* entry = readdir(folder)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                names.emplace_back(name);
            }
        }
        // readdir promises no order, so without sorting the same folder could give two different
        // stamps.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // Names are looked up relative to this folder's descriptor, so it stays open until its
            // entries are done.
            AddTree(dirfd(folder), name.c_str(), depth + 1);
        }
        closedir(folder);
    }

    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset gets a text of its own, so that it stamps differently from a variable set to nothing.
    return value ? std::string(value) : std::string("\x01unset");
}

} // namespace

// The mode cache compares a value taken on writing with one taken on reading. Any change to these
// steps or their order makes the files already kept stop matching.
std::uint64_t ModeFingerprint(const std::string& modulePath, const voices::ModeSources& sources) {
    Stamp stamp;
    stamp.AddPath(modulePath);
    stamp.Add(nl_langinfo(CODESET));
    stamp.Add(Environment("LD_LIBRARY_PATH"));
    for (const std::string& name : sources.environment) {
        stamp.Add(name);
        stamp.Add(Environment(name.c_str()));
    }
    for (const std::string& path : sources.paths) {
        stamp.AddPath(path);
    }
    for (const std::string& tree : sources.trees) {
        stamp.AddTree(AT_FDCWD, tree.c_str(), 0);
    }
    return stamp.Value();
}
