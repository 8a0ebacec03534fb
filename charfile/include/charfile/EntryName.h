// The rule for the names of entries in a character file, shared by the reader and acstool. A name
// is a relative path in UTF-8 written in its one spelling: parts joined by single slashes, none
// of them empty, "." or "..", and a trailing slash for a folder. So two names that differ are two
// paths, and a name means the same to the reader as to a folder it is unpacked into.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace charfile {

// Empty when `name` is a safe entry name in its one spelling, else why it is not, in the user's
// language.
std::string UnsafeEntryNameReason(std::string_view name);

// The paths that the entries of one archive land on, gathered name by name: no two may land on
// one path ("a" and "a/"), and no file may stand where another entry needs a folder ("a" and
// "a/b"). The names must be safe.
class EntryPaths {
public:
    // Empty when `name` lands clear of every name claimed before, else why not (in Russian).
    std::string Claim(const std::string& name);

private:
    // A folder is named by an entry of its own or only needed by the entries in it.
    enum class Kind { File, Folder, Parent };
    // Each path and the name that put it there.
    struct Holder {
        Kind kind;
        std::string name;
    };
    std::unordered_map<std::string, Holder> paths_;
};

} // namespace charfile
