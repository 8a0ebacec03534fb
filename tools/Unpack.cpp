// unpack: every entry of a character file into a new or empty folder. Only the archive is
// checked, so that a character whose manifest is broken can still be taken apart and mended.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/Error.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipArchive.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tools {

int Unpack(const Arguments& arguments) {
    const std::string about = AboutCharacterFile(arguments[0]);
    const QString target = QString::fromStdString(arguments[1]);
    std::string error;
    QByteArray bytes;
    if (!ReadWholeFile(QString::fromStdString(arguments[0]), charfile::limits::kFileBytes, bytes,
                       error)) {
        return Fail(about + ": " + error);
    }
    const QDir folder(target);
    if (folder.exists() && !folder.isEmpty()) {
        return Fail("Папка \"" + arguments[1] +
                    "\" не пуста: распаковка идёт только в новую "
                    "или пустую папку");
    }
    try {
        const charfile::ZipArchive archive(bytes);
        for (const charfile::ZipArchive::Entry& entry : archive.Entries()) {
            const QString path = folder.filePath(QString::fromStdString(entry.name));
            if (entry.name.ends_with('/')) {
                folder.mkpath(path);
                continue;
            }
            if (!folder.mkpath(QFileInfo(path).path())) {
                return Fail("Папка для \"" + entry.name + "\" не создаётся");
            }
            if (!WriteWholeFile(path, archive.Read(entry, charfile::limits::kEntryBytes), error)) {
                return Fail(error);
            }
        }
        std::printf("%s: распакован в \"%s\", записей %zu\n", about.c_str(), arguments[1].c_str(),
                    archive.Entries().size());
    } catch (const charfile::CharacterFileError& refusal) {
        return Fail(about + ": " + refusal.what());
    }
    return 0;
}

} // namespace tools
