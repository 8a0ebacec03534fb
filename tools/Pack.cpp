// pack: the manifest of a folder and the files it names, into a character file. The result is
// read back as the engine would read it before anything is written.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/CharacterFile.h"
#include "charfile/Error.h"
#include "charfile/ManifestReader.h"
#include "charfile/References.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tools {

int Pack(const Arguments& arguments) {
    const QDir folder(QString::fromStdString(arguments[0]));
    const std::string out = arguments[1];
    const std::string about = "Папка \"" + arguments[0] + "\"";
    std::string error;
    QByteArray manifest;
    if (!ReadWholeFile(folder.filePath("character.json"), charfile::limits::kManifestBytes,
                       manifest, error)) {
        return Fail(about + ": " + error);
    }
    try {
        const charfile::CharacterModel model = charfile::ReadManifest(manifest);
        const charfile::References references = charfile::ReferencedEntries(model);
        charfile::ZipWriter writer;
        writer.Add("character.json", manifest);
        for (const auto* names : {&references.images, &references.sounds}) {
            for (const std::string& name : *names) {
                QByteArray bytes;
                if (!ReadWholeFile(folder.filePath(QString::fromStdString(name)),
                                   charfile::limits::kEntryBytes, bytes, error)) {
                    return Fail(about + ": манифест называет файл \"" + name + "\", но " + error);
                }
                writer.Add(name, bytes, false);
            }
        }
        const QByteArray archive = writer.Finish();
        const std::string name = QFileInfo(QString::fromStdString(out)).fileName().toStdString();
        const auto character = charfile::CharacterFile::FromBytes(archive, name, error);
        if (!character) {
            return Fail(error);
        }
        if (!WriteWholeFile(QString::fromStdString(out), archive, error)) {
            return Fail(error);
        }
        std::printf("%s: собран, анимаций %zu, %lld байт\n", AboutCharacterFile(out).c_str(),
                    model.animations.size(), static_cast<long long>(archive.size()));
    } catch (const charfile::CharacterFileError& refusal) {
        return Fail(about + ": " + refusal.what());
    }
    return 0;
}

} // namespace tools
