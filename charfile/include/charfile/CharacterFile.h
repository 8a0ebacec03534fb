// Reads a character file: the manifest at once, with every reference checked, and the images
// when they are first drawn, from the file itself (a file is not copied into memory). Every
// file is untrusted input.
#pragma once

#include "charfile/CharacterModel.h"
#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace charfile {

class ZipArchive;

class CharacterFile {
public:
    // The file at `path`, or why it is refused: a message (in Russian) that names the file and
    // what is wrong with it.
    static Expected<std::unique_ptr<CharacterFile>> Open(const std::string& path);
    // The same, for a file already in memory; `displayName` names it in messages.
    static Expected<std::unique_ptr<CharacterFile>> FromBytes(QByteArray bytes,
                                                              const std::string& displayName);

    ~CharacterFile();

    const CharacterModel& Model() const { return model_; }
    const std::string& Path() const { return path_; }

    // A PNG entry, decoded on first use and cached (the oldest are dropped past a budget), or
    // why it cannot be decoded.
    Expected<QImage> Image(const std::string& entry) const;
    // A WAV entry's bytes, empty when missing.
    QByteArray Sound(const std::string& entry) const;

private:
    CharacterFile();
    // Opens the archive and reads and checks its manifest.
    static Expected<std::unique_ptr<CharacterFile>>
    Read(std::unique_ptr<CharacterFile> character,
         const std::function<std::unique_ptr<ZipArchive>()>& openArchive);

    std::string path_;
    CharacterModel model_;
    // The bytes of a file given in memory; empty for one read from disk.
    QByteArray archive_;
    // Declared after the bytes it reads, so that it closes first.
    std::unique_ptr<ZipArchive> zip_;
    std::string displayName_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, QImage> images_;
    mutable std::deque<std::string> imageOrder_;
    mutable std::int64_t imageBytes_ = 0;
};

} // namespace charfile
