#include "charfile/CharacterFile.h"

#include "ManifestValues.h"
#include "charfile/Error.h"
#include "charfile/ManifestReader.h"
#include "charfile/References.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipArchive.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace charfile {
namespace {

const char* const kManifestName = "character.json";

std::string About(const std::string& file) {
    return "Файл персонажа " + Quoted(file);
}

std::string TooLarge() {
    return "файл больше " + std::to_string(limits::kFileBytes >> 20) + " МиБ (предел)";
}

} // namespace

CharacterFile::CharacterFile() = default;
CharacterFile::~CharacterFile() = default;

std::unique_ptr<CharacterFile> CharacterFile::Open(const std::string& path, std::string& error) {
    const QFileInfo info(QString::fromStdString(path));
    const std::string name = info.fileName().isEmpty() ? path : info.fileName().toStdString();
    if (!info.exists()) {
        error = About(name) + " не найден";
        return nullptr;
    }
    if (!info.isFile()) {
        error = About(name) + ": это не обычный файл";
        return nullptr;
    }
    // Not blocking, so that a pipe put in the file's place cannot hold the reader up.
    const int descriptor =
        ::open(QFile::encodeName(info.filePath()).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
    if (file == nullptr) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        error = About(name) + " не открывается для чтения";
        return nullptr;
    }
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        error = About(name) + ": это не обычный файл";
        return nullptr;
    }
    // The size of the file as it was opened: the archive reads no further.
    if (status.st_size > limits::kFileBytes) {
        std::fclose(file);
        error = About(name) + ": " + TooLarge();
        return nullptr;
    }
    std::unique_ptr<CharacterFile> character(new CharacterFile);
    character->displayName_ = name;
    character->path_ = path;
    const std::int64_t size = status.st_size;
    return Read(
        std::move(character), [file, size] { return std::make_unique<ZipArchive>(file, size); },
        error);
}

std::unique_ptr<CharacterFile>
CharacterFile::FromBytes(QByteArray bytes, const std::string& displayName, std::string& error) {
    if (bytes.size() > limits::kFileBytes) {
        error = About(displayName) + ": " + TooLarge();
        return nullptr;
    }
    std::unique_ptr<CharacterFile> character(new CharacterFile);
    character->displayName_ = displayName;
    character->archive_ = std::move(bytes);
    const QByteArray& archive = character->archive_;
    return Read(
        std::move(character), [&archive] { return std::make_unique<ZipArchive>(archive); }, error);
}

std::unique_ptr<CharacterFile>
CharacterFile::Read(std::unique_ptr<CharacterFile> character,
                    const std::function<std::unique_ptr<ZipArchive>()>& openArchive,
                    std::string& error) {
    try {
        character->zip_ = openArchive();
        const ZipArchive::Entry* manifest = character->zip_->Find(kManifestName);
        if (manifest == nullptr) {
            throw CharacterFileError(std::string("в архиве нет манифеста ") + kManifestName);
        }
        character->model_ = ReadManifest(character->zip_->Read(*manifest, limits::kManifestBytes));
        CheckReferences(character->model_, *character->zip_);
    } catch (const CharacterFileError& refusal) {
        error = About(character->displayName_) + ": " + refusal.what();
        return nullptr;
    } catch (const std::bad_alloc&) {
        error = About(character->displayName_) + ": не хватило памяти, чтобы прочитать его";
        return nullptr;
    }
    return character;
}

QImage CharacterFile::Image(const std::string& entry, std::string& error) const {
    const std::lock_guard lock(mutex_);
    if (const auto cached = images_.find(entry); cached != images_.end()) {
        return cached->second;
    }
    const ZipArchive::Entry* found = zip_->Find(entry);
    if (found == nullptr) {
        error = About(displayName_) + ": нет изображения " + Quoted(entry);
        return {};
    }
    QImage image;
    try {
        QByteArray bytes = zip_->Read(*found, limits::kEntryBytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > limits::kImageSide ||
            size.height() > limits::kImageSide || !reader.read(&image)) {
            throw CharacterFileError("изображение " + Quoted(entry) +
                                     " повреждено и не декодируется");
        }
    } catch (const CharacterFileError& refusal) {
        error = About(displayName_) + ": " + refusal.what();
        return {};
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    while (!imageOrder_.empty() && imageBytes_ + image.sizeInBytes() > limits::kImageCacheBytes) {
        const auto oldest = images_.find(imageOrder_.front());
        imageBytes_ -= oldest->second.sizeInBytes();
        images_.erase(oldest);
        imageOrder_.pop_front();
    }
    images_.emplace(entry, image);
    imageOrder_.push_back(entry);
    imageBytes_ += image.sizeInBytes();
    return image;
}

QByteArray CharacterFile::Sound(const std::string& entry) const {
    const std::lock_guard lock(mutex_);
    const ZipArchive::Entry* found = zip_->Find(entry);
    if (found == nullptr) {
        return {};
    }
    try {
        return zip_->Read(*found, limits::kEntryBytes);
    } catch (const CharacterFileError&) {
        return {};
    }
}

} // namespace charfile
