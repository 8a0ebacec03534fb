// pack: the manifest of a folder and the files it names, into a character file. The result is
// read back as the engine would read it before anything is written.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/CharacterFile.h"
#include "charfile/ManifestReader.h"
#include "charfile/References.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tools {
namespace {

// The archive of the folder, or why it cannot be made.
Expected<QByteArray> Archive(const QDir& folder, const QByteArray& manifest,
                             const charfile::CharacterModel& model) {
    charfile::ZipWriter writer;
    if (auto added = writer.Add("character.json", manifest); !added) {
        return Unexpected(added.error());
    }
    const charfile::References references = charfile::ReferencedEntries(model);
    for (const auto* names : {&references.images, &references.sounds}) {
        for (const std::string& name : *names) {
            const Expected<QByteArray> bytes = ReadWholeFile(
                folder.filePath(QString::fromStdString(name)), charfile::limits::kEntryBytes);
            if (!bytes) {
                return Unexpected("манифест называет файл \"" + name + "\", но " + bytes.error());
            }
            if (auto added = writer.Add(name, *bytes, false); !added) {
                return Unexpected(added.error());
            }
        }
    }
    return writer.Finish();
}

} // namespace

int Pack(const Arguments& arguments) {
    const QDir folder(QString::fromStdString(arguments[0]));
    const std::string out = arguments[1];
    const std::string about = "Папка \"" + arguments[0] + "\"";
    const Expected<QByteArray> manifest =
        ReadWholeFile(folder.filePath("character.json"), charfile::limits::kManifestBytes);
    if (!manifest) {
        return Fail(about + ": " + manifest.error());
    }
    const Expected<charfile::CharacterModel> model = charfile::ReadManifest(*manifest);
    if (!model) {
        return Fail(about + ": " + model.error());
    }
    const Expected<QByteArray> archive = Archive(folder, *manifest, *model);
    if (!archive) {
        return Fail(about + ": " + archive.error());
    }
    const std::string name = QFileInfo(QString::fromStdString(out)).fileName().toStdString();
    if (const auto character = charfile::CharacterFile::FromBytes(*archive, name); !character) {
        return Fail(character.error());
    }
    if (const auto written = WriteWholeFile(QString::fromStdString(out), *archive); !written) {
        return Fail(written.error());
    }
    std::printf("%s: собран, анимаций %zu, %lld байт\n", AboutCharacterFile(out).c_str(),
                model->animations.size(), static_cast<long long>(archive->size()));
    return 0;
}

} // namespace tools
