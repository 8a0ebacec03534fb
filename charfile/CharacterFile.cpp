// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/CharacterFile.h"

#include "Error.h"
#include "ManifestError.h"
#include "ReferenceChecks.h"
#include "ZipArchive.h"
#include "charfile/ManifestReader.h"
#include "charfile/PngImage.h"
#include "charfile/Vocabulary.h"

#include "translation/Tr.h"

#include <QFile>
#include <QFileInfo>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// Opens a character archive from a path or from memory, checks it and its manifest up front, then
// hands out images and sounds on request. Open and FromBytes each get hold of the bytes within the
// size limit and finish in Read, which fills zip_, model_ and warnings_ or returns a message
// naming the file. Image and Sound look entries up in zip_ under mutex_, and read nothing once
// Changed() reports that the file on disk differs from what was opened.
const char* const kManifestName = "character.json";

// From this many entries on, their headers are checked on a thread of their own.
constexpr std::size_t kHeadersApart = 256;

// A message about the file named `file`: `pattern` with the file's name as %1.
template <class... Arguments>
std::string About(const std::string& file, const QString& pattern, const Arguments&... arguments) {
    return Filled(pattern, Quoted(file), arguments...);
}

std::string TooLarge(const std::string& file) {
    return About(
        file, Tr("charfile", "The character file %1: the file is larger than %2 MiB (the limit)"),
        limits::kFileBytes >> 20);
}

} // namespace

CharacterFile::CharacterFile() = default;
CharacterFile::~CharacterFile() = default;

Expected<std::unique_ptr<CharacterFile>> CharacterFile::Open(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // A path ending in a slash has no file name, so messages then show the whole path.
    const std::string name = info.fileName().isEmpty() ? path : info.fileName().toStdString();
    if (!info.exists()) {
        return Unexpected(About(name, Tr("charfile", "The character file %1 is not found")));
    }
    if (!info.isFile()) {
        return Unexpected(
            About(name, Tr("charfile", "The character file %1: it is not a regular file")));
    }
    // Not blocking, so that a pipe put in the file's place cannot hold the reader up.
    const int descriptor =
        ::open(QFile::encodeName(info.filePath()).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return Unexpected(
            About(name, Tr("charfile", "The character file %1 cannot be opened for reading")));
    }
    // Asked of the descriptor, not the path: the path may have come to name something else since
    // the checks above, and this is the file that will be read.
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Unexpected(
            About(name, Tr("charfile", "The character file %1: it is not a regular file")));
    }
    // The size of the file as it was opened: the archive reads no further.
    if (status.st_size > limits::kFileBytes) {
        ::close(descriptor);
        return Unexpected(TooLarge(name));
    }
    std::unique_ptr<CharacterFile> character(new CharacterFile);
    character->displayName_ = name;
    character->path_ = path;
    // What Changed() later compares against. A character made by FromBytes has no identity_.
    character->identity_ =
        Identity{descriptor, status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    const std::int64_t size = status.st_size;
    return Read(std::move(character), [descriptor, size] {
        return std::make_unique<ZipArchive>(descriptor, size, ZipArchive::Headers::Later);
    });
}

Expected<std::unique_ptr<CharacterFile>> CharacterFile::FromBytes(QByteArray bytes,
                                                                  const std::string& displayName) {
    if (bytes.size() > limits::kFileBytes) {
        return Unexpected(TooLarge(displayName));
    }
    std::unique_ptr<CharacterFile> character(new CharacterFile);
    character->displayName_ = displayName;
    character->archive_ = std::move(bytes);
    // Bound before character is moved from. Moving the unique_ptr leaves the object where it is,
    // so the reference stays good inside Read.
    const QByteArray& archive = character->archive_;
    return Read(std::move(character), [&archive] {
        return std::make_unique<ZipArchive>(archive, ZipArchive::Headers::Later);
    });
}

Expected<std::unique_ptr<CharacterFile>>
CharacterFile::Read(std::unique_ptr<CharacterFile> character,
                    const std::function<std::unique_ptr<ZipArchive>()>& openArchive) {
    try {
        character->zip_ = openArchive();
        ZipArchive& zip = *character->zip_;
        const ZipArchive::Entry* manifest = zip.Find(kManifestName);
        if (manifest == nullptr) {
            // Lets a damaged header be reported ahead of the missing manifest.
            zip.CheckHeaders();
            throw CharacterFileError(
                Filled(Tr("charfile", "the archive holds no manifest %1"), kManifestName));
        }
        // Checked here first because the manifest is read below while the check of all headers may
        // still be running.
        zip.CheckHeader(*manifest);
        // The other headers are checked while the manifest is read; a failure of theirs, being
        // the archive's, is told before any of the manifest's.
        auto headers = std::async(zip.Entries().size() >= kHeadersApart ? std::launch::async
                                                                        : std::launch::deferred,
                                  [&zip] { zip.CheckHeaders(); });
        QByteArray json;
        // A placeholder error, replaced by what ReadManifest returns before anything looks at it.
        Expected<CharacterModel> model = Unexpected(std::string());
        try {
            json = zip.Read(*manifest, limits::kManifestBytes);
            model = ReadManifest(json, kManifestName, &character->warnings_);
        } catch (...) {
            // Waits for the header check, or runs it now if it was deferred (an archive of fewer
            // than 256 entries). If it throws, its error replaces the manifest's; if not, the
            // throw below passes the manifest's on.
            headers.get();
            throw;
        }
        // Comes before the look at model for the same reason: a manifest error that was returned,
        // not thrown, must also give way to a header error.
        headers.get();
        if (!model) {
            throw CharacterFileError(model.error());
        }
        character->model_ = std::move(*model);
        try {
            // Needs both the finished model and the archive, so it runs last. The JSON text is
            // still at hand here, which lets a refusal be given its place in the manifest.
            CheckReferences(character->model_, zip);
        } catch (const ManifestError& refusal) {
            throw CharacterFileError(Located(json, kManifestName, refusal));
        }
    } catch (const CharacterFileError& refusal) {
        return Unexpected(About(character->displayName_,
                                Tr("charfile", "The character file %1: %2"), refusal.what()));
    } catch (const std::bad_alloc&) {
        return Unexpected(
            About(character->displayName_,
                  Tr("charfile", "The character file %1: there is not enough memory to read it")));
    }
    return character;
}

std::optional<std::string> CharacterFile::Changed() const {
    // Once set, changed_ is final: putting the old contents back does not make the file readable
    // again.
    if (changed_ || !identity_) {
        return changed_;
    }
    struct stat now = {};
    // Looks at the open file, so another file renamed over the path does not count as a change,
    // while writing to this one or cutting it short does.
    const bool same = fstat(identity_->descriptor, &now) == 0 && now.st_dev == identity_->device &&
                      now.st_ino == identity_->inode && now.st_size == identity_->size &&
                      now.st_mtim.tv_sec == identity_->modified.tv_sec &&
                      now.st_mtim.tv_nsec == identity_->modified.tv_nsec;
    if (!same) {
        changed_ =
            About(displayName_,
                  Tr("charfile", "The character file %1 was changed or cut short after it was "
                                 "opened: nothing more is read from it"));
    }
    return changed_;
}

Expected<QImage> CharacterFile::Image(const std::string& entry, int scale) const {
    // Taken before Changed(), which may write changed_, and held through the read from zip_.
    const std::lock_guard lock(mutex_);
    if (std::optional<std::string> changed = Changed()) {
        return Unexpected(std::move(*changed));
    }
    // Scale 2 counts only when the manifest gives images for it; otherwise it is refused below
    // just as scale 3 would be.
    const bool twice = scale == 2 && !model_.images2x.empty();
    if (scale != 1 && !twice) {
        return Unexpected(About(
            displayName_, Tr("charfile", "The character file %1: it has no images at %2×"), scale));
    }
    const std::string name = twice ? model_.Entry2x(entry) : entry;
    const ZipArchive::Entry* found = zip_->Find(name);
    if (found == nullptr) {
        return Unexpected(About(displayName_,
                                Tr("charfile", "The character file %1: there is no image %2"),
                                Quoted(name)));
    }
    QImage image;
    try {
        // Two caps apply: one on the entry's bytes, one on the decoded image's side, which has its
        // own value for double-scale images.
        Expected<QImage> decoded = DecodePng(zip_->Read(*found, limits::kEntryBytes),
                                             twice ? limits::kImageSide2x : limits::kImageSide);
        if (!decoded) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the image %1 is damaged and does not decode (%2)"),
                       Quoted(name), decoded.error()));
        }
        image = std::move(*decoded);
    } catch (const CharacterFileError& refusal) {
        return Unexpected(
            About(displayName_, Tr("charfile", "The character file %1: %2"), refusal.what()));
    }
    // Makes both scales take the same room when drawn: 200 pixels at scale 2 are 100 units wide,
    // as are 100 pixels at scale 1.
    image.setDevicePixelRatio(scale);
    return image;
}

// Gives empty bytes for a missing entry, a changed file or a failed read alike, with no message,
// so a caller cannot tell these apart from an entry that is itself empty.
QByteArray CharacterFile::Sound(const std::string& entry) const {
    const std::lock_guard lock(mutex_);
    const ZipArchive::Entry* found = zip_->Find(entry);
    if (found == nullptr || Changed()) {
        return {};
    }
    try {
        return zip_->Read(*found, limits::kEntryBytes);
    } catch (const CharacterFileError&) {
        return {};
    }
}

} // namespace charfile
