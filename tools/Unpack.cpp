// SPDX-License-Identifier: GPL-3.0-or-later
// unpack: every entry of a character file into a new or empty folder (or, with --force, over what
// a folder holds). Only the archive is checked, so that a character whose manifest is broken can
// still be taken apart and mended. The entries are written into a staging folder beside the
// target and put in place once all are written; nothing is written through a link.
#include "Commands.h"
#include "MessageParts.h"
#include "Staging.h"
#include "ToolFiles.h"

#include "translation/Tr.h"

#include "charfile/Archive.h"
#include "charfile/Vocabulary.h"

#include <cstdio>

namespace tools {

using translation::Filled;
using translation::Tr;

// Arguments: [--force] FILE.acs FOLDER.
int Unpack(const Arguments& arguments) {
    const bool force = arguments.size() == 3;
    if (force != (arguments[0] == "--force")) {
        return WrongCall(
            force ? Filled(Tr("acstool", "unexpected \"%1\" where only --force may stand"),
                           arguments[0])
                  : Filled(Tr("acstool", "unpack takes one file and one folder")));
    }
    const std::string& file = arguments[force ? 1 : 0];
    const std::string& target = arguments[force ? 2 : 1];
    const std::string about = AboutCharacterFile(file);
    const auto writing = [&target](const std::string& why) {
        return Filled(Tr("acstool", "Unpacking into %1: %2"), Quoted(target), why);
    };
    const Expected<QByteArray> bytes = ReadWholeFile(file, charfile::limits::kFileBytes);
    if (!bytes) {
        return Fail(about + ": " + bytes.error());
    }
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(target);
    if (!staging) {
        return Fail(writing(staging.error()));
    }
    if (const auto allowed = (*staging)->CheckFolderPlace(force); !allowed) {
        // What is in the way is said of the place; whether --force would lift it, of unpack.
        const bool forceWouldDo = !force && (*staging)->CheckFolderPlace(true);
        return Fail(forceWouldDo ? Filled(Tr("acstool",
                                             "%1 (with --force, unpack writes over what it holds)"),
                                          allowed.error())
                                 : allowed.error());
    }
    const Expected<Descriptor> folder = (*staging)->MakeFolder();
    if (!folder) {
        return Fail(writing(folder.error()));
    }
    std::size_t entries = 0;
    // A failure to write says all it needs; one of the archive is said of the file.
    bool written = true;
    const Expected<void> unpacked = charfile::ForEachEntry(
        *bytes, [&](const std::string& name, const QByteArray& contents) -> Expected<void> {
            ++entries;
            Expected<void> write = Staging::WriteInto(folder->Get(), name, contents);
            written = static_cast<bool>(write);
            return write;
        });
    if (!unpacked) {
        return Fail(written ? about + ": " + unpacked.error() : writing(unpacked.error()));
    }
    if (const auto placed = (*staging)->PlaceFolder(force); !placed) {
        return Fail(writing(placed.error()));
    }
    std::printf("%s\n", Filled(Tr("acstool", "%1: unpacked into %2, entries: %3"), about,
                               Quoted(target), entries)
                            .c_str());
    return 0;
}

} // namespace tools
