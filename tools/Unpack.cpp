// unpack: every entry of a character file into a new or empty folder. Only the archive is
// checked, so that a character whose manifest is broken can still be taken apart and mended.
#include "Commands.h"
#include "ToolFiles.h"

#include "charfile/Archive.h"
#include "charfile/Vocabulary.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tools {

int Unpack(const Arguments& arguments) {
    const std::string about = AboutCharacterFile(arguments[0]);
    const QString target = QString::fromStdString(arguments[1]);
    const Expected<QByteArray> bytes =
        ReadWholeFile(QString::fromStdString(arguments[0]), charfile::limits::kFileBytes);
    if (!bytes) {
        return Fail(about + ": " + bytes.error());
    }
    const QDir folder(target);
    if (folder.exists() && !folder.isEmpty()) {
        return Fail("Папка \"" + arguments[1] +
                    "\" не пуста: распаковка идёт только в новую "
                    "или пустую папку");
    }
    std::size_t entries = 0;
    // A failure to write says all it needs; one of the archive is said of the file.
    bool written = true;
    const Expected<void> unpacked = charfile::ForEachEntry(
        *bytes, [&](const std::string& name, const QByteArray& contents) -> Expected<void> {
            ++entries;
            const QString path = folder.filePath(QString::fromStdString(name));
            if (name.ends_with('/')) {
                folder.mkpath(path);
                return {};
            }
            Expected<void> write = folder.mkpath(QFileInfo(path).path())
                                       ? WriteWholeFile(path, contents)
                                       : Unexpected("Папка для \"" + name + "\" не создаётся");
            written = static_cast<bool>(write);
            return write;
        });
    if (!unpacked) {
        return Fail(written ? about + ": " + unpacked.error() : unpacked.error());
    }
    std::printf("%s: распакован в \"%s\", записей %zu\n", about.c_str(), arguments[1].c_str(),
                entries);
    return 0;
}

} // namespace tools
