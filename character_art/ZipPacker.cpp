/*
 * Checks that the folder holds a character description, lists its files, and writes them to a new
 * archive through libzip. Adding a file only registers it; libzip reads the contents when the
 * archive is closed, so the source files must stay in place until then. Failures return false with
 * a message in `error`, and an archive handle that was opened is discarded.
 */
#include "ZipPacker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <zip.h>

#include <algorithm>

namespace characters {

bool PackFolder(const QString& folder, const QString& archive, std::string& error) {
    const QDir root(folder);
    if (!root.exists("character.json")) {
        error = "в папке " + folder.toStdString() + " нет character.json";
        return false;
    }
    QStringList entries;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.append(root.relativeFilePath(it.next()));
    }
    // Sorting makes the entry order independent of the order in which the file system lists the
    // files.
    std::sort(entries.begin(), entries.end());
    // ZIP_EXCL makes opening fail if the archive exists, so an earlier one is removed first. It is
    // gone even if packing fails later.
    QFile::remove(archive);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = "не удалось создать " + archive.toStdString() + ": " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return false;
    }
    for (const QString& entry : entries) {
        const QByteArray path = QFile::encodeName(root.filePath(entry));
        zip_source_t* source = zip_source_file(zip, path.constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(zip, entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A successful add hands the source over to the archive; after a failed one it still
            // belongs to this function and must be freed here.
            if (source) {
                zip_source_free(source);
            }
            // The message is taken before the discard, which frees the handle that holds it.
            error = "не удалось добавить " + entry.toStdString() + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        if (entry.endsWith(".png")) {
            zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
        }
    }
    if (zip_close(zip) != 0) {
        error = "не удалось записать " + archive.toStdString() + ": " + zip_strerror(zip);
        // A failed close leaves the handle open, so it still has to be released.
        zip_discard(zip);
        return false;
    }
    return true;
}

} // namespace characters
