// SPDX-License-Identifier: GPL-3.0-or-later
// pack: the manifest of a folder and the files it names, into a character file. Every file's size
// is checked before any is read; the files stream into an archive built beside the output, which
// is checked as check checks a file (every image decoded, every sound parsed) before it takes the
// output's place: pack writes no file that check would refuse.
#include "Commands.h"
#include "Inspection.h"
#include "MessageParts.h"
#include "Staging.h"
#include "ToolFiles.h"

#include "charfile/ManifestReader.h"
#include "charfile/References.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipWriter.h"
#include "translation/Tr.h"

#include <cstdio>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

struct Packed {
    std::string name;
    std::string path;
    std::int64_t size;
};

// The files the manifest names, each a regular file within the entry limit and all of them
// within the limit of a character file (they are stored as they are), or why not.
Expected<std::vector<Packed>> FilesToPack(const std::string& folder,
                                          const charfile::CharacterModel& model) {
    std::vector<Packed> files;
    std::int64_t total = 0;
    const charfile::References references = charfile::ReferencedEntries(model);
    for (const auto* names : {&references.images, &references.images2x, &references.sounds}) {
        for (const std::string& name : *names) {
            const std::string path = folder + "/" + name;
            const Expected<std::int64_t> size =
                RegularFileSize(path, charfile::limits::kEntryBytes);
            if (!size) {
                return Unexpected(Filled(Tr("acstool", "the manifest names the file %1, but %2"),
                                         Quoted(name), size.error()));
            }
            total += *size;
            if (total > charfile::limits::kFileBytes) {
                return Unexpected(
                    Filled(Tr("acstool", "the files that the manifest names are larger "
                                         "than %1 MiB together (the limit of a "
                                         "character file)"),
                           charfile::limits::kFileBytes >> 20));
            }
            files.push_back({name, path, *size});
        }
    }
    return files;
}

Expected<void> WriteArchive(const std::string& path, const QByteArray& manifest,
                            const std::vector<Packed>& files) {
    charfile::ZipWriter writer(path);
    if (auto added = writer.Add("character.json", manifest); !added) {
        return added;
    }
    for (const Packed& file : files) {
        if (auto added = writer.AddFile(file.name, file.path, file.size); !added) {
            return added;
        }
    }
    if (const Expected<QByteArray> finished = writer.Finish(); !finished) {
        return Unexpected(finished.error());
    }
    return {};
}

} // namespace

int Pack(const Arguments& arguments) {
    const std::string& folder = arguments[0];
    const std::string& out = arguments[1];
    const std::string about = Filled(Tr("acstool", "The folder %1"), Quoted(folder));
    const std::string manifestName = folder + "/character.json";
    const Expected<QByteArray> manifest =
        ReadWholeFile(manifestName, charfile::limits::kManifestBytes);
    if (!manifest) {
        return Fail(about + ": " + manifest.error());
    }
    std::vector<std::string> warnings;
    const Expected<charfile::CharacterModel> model =
        charfile::ReadManifest(*manifest, manifestName, &warnings);
    if (!model) {
        return Fail(model.error());
    }
    for (const std::string& warning : warnings) {
        Warn(warning);
    }
    const Expected<std::vector<Packed>> files = FilesToPack(folder, *model);
    if (!files) {
        return Fail(about + ": " + files.error());
    }
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(out);
    if (!staging) {
        return Fail(AboutCharacterFile(out) + ": " + staging.error());
    }
    const std::string& staged = (*staging)->StagedPath();
    if (const auto written = WriteArchive(staged, *manifest, *files); !written) {
        return Fail(about + ": " + written.error());
    }
    // Checked as check checks it; its warnings were told of above.
    if (const Findings findings = Inspect(staged); !findings.problems.empty()) {
        for (const std::string& problem : findings.problems) {
            Fail(problem);
        }
        return 1;
    }
    const Expected<std::int64_t> size = RegularFileSize(staged, charfile::limits::kFileBytes);
    if (const auto placed = (*staging)->PlaceFile(); !placed) {
        return Fail(AboutCharacterFile(out) + ": " + placed.error());
    }
    std::printf("%s\n", Filled(Tr("acstool", "%1: packed, animations: %2, %3 bytes"),
                               AboutCharacterFile(out), model->animations.size(),
                               static_cast<long long>(size ? *size : 0))
                            .c_str());
    return 0;
}

} // namespace tools
