/*
 * Packs small folders into archives and checks what comes out, either entry by entry through
 * libzip or through the character reader itself. Each test fills a folder of its own QTemporaryDir
 * with Put, calls PackFolder, then opens the archive with Read or CharacterFile. The temporary
 * folder is deleted with its object, so the tests share no files.
 */
#include "ZipPacker.h"
#include "charfile/CharacterFile.h"

#include <QBuffer>
#include <QImage>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <map>

namespace characters {
namespace {

// ASSERT_TRUE needs a void function and returns only from Put, not from the test that called it.
// The bytes are flushed when `file` closes at the end of the scope.
void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Entry {
    QByteArray bytes;
    zip_uint16_t method = 0;
};

// An archive that does not open gives an empty map, which the callers notice by its size.
std::map<std::string, Entry> Read(const QString& archive) {
    std::map<std::string, Entry> entries;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, i, 0, &stat);
        Entry entry;
        entry.method = stat.comp_method;
        // The size in the archive's directory is the unpacked one, and zip_fread unpacks, so the
        // buffer receives the file's own bytes whichever method was used.
        entry.bytes.resize(static_cast<qsizetype>(stat.size));
        zip_file_t* file = zip_fopen_index(zip, i, 0);
        zip_fread(file, entry.bytes.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = entry;
    }
    zip_close(zip);
    return entries;
}

TEST(PackFolder, StoresEveryFileByItsPathInsideTheFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Tiny");
    const QByteArray manifest = QByteArray(R"({"format": 1, "name": "Tiny"})").repeated(20);
    // The 300 equal bytes would deflate well, so finding them stored shows that the method was not
    // chosen by how much would be gained.
    const QByteArray png("\x89PNG\r\n\x1a\n-not-really-" + QByteArray(300, 'x'));
    Put(folder + "/character.json", manifest);
    Put(folder + "/frames/wave-00.png", png);
    Put(folder + "/mouth/closed.png", png.left(40));
    const QString archive = dir.filePath("Tiny.acs");
    std::string error;
    ASSERT_TRUE(PackFolder(folder, archive, error)) << error;

    const std::map<std::string, Entry> entries = Read(archive);
    // Three files give exactly three entries: the folders "frames" and "mouth" get none of their
    // own.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at("character.json").bytes, manifest);
    EXPECT_EQ(entries.at("character.json").method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.at("frames/wave-00.png").bytes, png);
    // PNGs are compressed already.
    EXPECT_EQ(entries.at("frames/wave-00.png").method, ZIP_CM_STORE);
    EXPECT_EQ(entries.at("mouth/closed.png").bytes, png.left(40));
}

TEST(PackFolder, MakesAFileTheEngineReads) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Tiny");
    Put(folder + "/character.json", R"({"format": 1, "name": "Tiny", "width": 4, "height": 4,
        "animations": [{"name": "Only", "frames": [
            {"duration": 80, "images": [{"file": "frames/dot.png", "x": 1, "y": 1}]}]}]})");
    QImage dot(2, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    Put(folder + "/frames/dot.png", png);
    std::string error;
    ASSERT_TRUE(PackFolder(folder, dir.filePath("Tiny.acs"), error)) << error;
    const auto file = charfile::CharacterFile::Open(dir.filePath("Tiny.acs").toStdString(), error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->Model().name, "Tiny");
    EXPECT_EQ(file->Image("frames/dot.png", error).pixel(1, 1), QColor(Qt::red).rgba()) << error;
}

TEST(PackFolder, ReplacesAnOlderArchive) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Tiny");
    Put(folder + "/character.json", "{}");
    const QString archive = dir.filePath("Tiny.acs");
    Put(archive, "an old file that is no zip");
    std::string error;
    ASSERT_TRUE(PackFolder(folder, archive, error)) << error;
    // One entry also proves that the archive opens, since Read gives none for the old text.
    EXPECT_EQ(Read(archive).size(), 1u);
}

TEST(PackFolder, RefusesAFolderWithoutAManifest) {
    QTemporaryDir dir;
    // Put creates the folder with a file in it, so the refusal is for the manifest and not for a
    // missing or empty folder.
    Put(dir.filePath("Empty/frames/a.png"), "x");
    std::string error;
    EXPECT_FALSE(PackFolder(dir.filePath("Empty"), dir.filePath("Empty.acs"), error));
    EXPECT_NE(error.find("character.json"), std::string::npos);
    EXPECT_FALSE(QFile::exists(dir.filePath("Empty.acs")));
}

} // namespace
} // namespace characters
