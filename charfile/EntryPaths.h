// SPDX-License-Identifier: GPL-3.0-or-later
// The paths that the entries of one archive land on, gathered name by name: no two may land on
// one path ("a" and "a/"), and no file may stand where another entry needs a folder ("a" and
// "a/b"). The names must be safe (charfile/EntryName.h).
#pragma once

#include "NameIndex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace charfile {

class EntryPaths {
public:
    // Room for about `names` names before anything grows.
    explicit EntryPaths(std::size_t names);

    // Empty when `name` lands clear of every name claimed before, else why not, in the user's
    // language. The paths hold on to the name: it must outlive them.
    std::string Claim(std::string_view name);

private:
    // A folder is named by an entry of its own or only needed by the entries in it.
    enum class Kind { File, Folder, Parent };
    // Each path and the name that put it there.
    struct Holder {
        Kind kind;
        std::string_view path;
        std::string_view name;
    };

    // The holder of `holder.path`, whose hash is `hash`, added as `holder` when there is none
    // yet; null when it was added.
    Holder* Hold(const Holder& holder, std::uint64_t hash);

    std::vector<Holder> holders_;
    NameIndex index_;
    // The folders on the way to the name being claimed: where each ends, and its path's hash.
    struct Folder {
        std::size_t end;
        std::uint64_t hash;
    };
    std::vector<Folder> folders_;
};

} // namespace charfile
