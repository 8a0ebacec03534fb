// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a character file: the manifest at once, with every reference checked, and the images
// when they are asked for, from the file itself (a file is not copied into memory). The file
// opened stays open, and before each read it is checked to be as it was: a file changed or cut
// short since is read no more. Every file is untrusted input.
#pragma once

#include "charfile/CharacterModel.h"
#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace charfile {

class ZipArchive;

class CharacterFile {
public:
    // The file at `path`, or why it is refused: a message in the user's language that names the
    // file and what is wrong with it.
    static Expected<std::unique_ptr<CharacterFile>> Open(const std::string& path);
    // The same, for a file already in memory; `displayName` names it in messages.
    static Expected<std::unique_ptr<CharacterFile>> FromBytes(QByteArray bytes,
                                                              const std::string& displayName);

    ~CharacterFile();

    const CharacterModel& Model() const { return model_; }
    const std::string& Path() const { return path_; }
    // What the manifest holds that this version of the format ignores (ReadManifest).
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // A PNG entry, decoded afresh at each call (callers keep what they need), or why it cannot
    // be: it is missing or damaged, or the file has changed since it was opened. With `scale`
    // 2, the entry's image of the 2× set (Model().images2x), with a device pixel ratio of 2.
    Expected<QImage> Image(const std::string& entry, int scale = 1) const;
    // A WAV entry's bytes, empty when missing or unreadable.
    QByteArray Sound(const std::string& entry) const;

private:
    CharacterFile();
    // Opens the archive and reads and checks its manifest.
    static Expected<std::unique_ptr<CharacterFile>>
    Read(std::unique_ptr<CharacterFile> character,
         const std::function<std::unique_ptr<ZipArchive>()>& openArchive);
    // Why the file can no longer be read, or nothing while it is as it was opened. Called
    // with the lock held.
    std::optional<std::string> Changed() const;

    std::string path_;
    CharacterModel model_;
    std::vector<std::string> warnings_;
    // The bytes of a file given in memory; empty for one read from disk.
    QByteArray archive_;
    // Declared after the bytes it reads, so that it closes first.
    std::unique_ptr<ZipArchive> zip_;
    std::string displayName_;
    // What the file opened was: its descriptor (owned by the archive), and what fstat said of
    // it then. None for bytes given in memory.
    struct Identity {
        int descriptor = -1;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
    };
    std::optional<Identity> identity_;
    // Once the file is found changed, the reason, given for every read from then on.
    mutable std::optional<std::string> changed_;
    mutable std::mutex mutex_;
};

} // namespace charfile
