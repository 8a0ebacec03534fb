// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/Archive.h"

#include "Error.h"
#include "ZipArchive.h"
#include "charfile/Vocabulary.h"

namespace charfile {

// Reads the entries of an in-memory archive one after another, each capped at limits::kEntryBytes,
// and passes them to visit. The first error from visit ends the walk and is returned unchanged; a
// CharacterFileError becomes the returned message.
Expected<void> ForEachEntry(
    const QByteArray& archive,
    const std::function<Expected<void>(const std::string& name, const QByteArray& bytes)>& visit) {
    try {
        const ZipArchive zip(archive);
        for (const ZipArchive::Entry& entry : zip.Entries()) {
            if (auto visited = visit(std::string(entry.name), zip.Read(entry, limits::kEntryBytes));
                !visited) {
                return visited;
            }
        }
    } catch (const CharacterFileError& refusal) {
        return Unexpected(std::string(refusal.what()));
    }
    return {};
}

} // namespace charfile
