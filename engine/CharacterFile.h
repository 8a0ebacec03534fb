// Reads a character file: the manifest at once, with every reference checked, and the images
// when they are first drawn. Every file is untrusted input.
#pragma once

#include "CharacterModel.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class ZipArchive;

class CharacterFile {
public:
    // The file at `path`, or null with `error` set to a message (in Russian) that names the
    // file and what is wrong with it.
    static std::unique_ptr<CharacterFile> Open(const std::string& path, std::string& error);
    // The same, for a file already in memory; `displayName` names it in messages.
    static std::unique_ptr<CharacterFile>
    FromBytes(QByteArray bytes, const std::string& displayName, std::string& error);

    ~CharacterFile();

    const CharacterModel& Model() const { return model_; }
    const std::string& Path() const { return path_; }

    // A PNG entry, decoded on first use and cached (the oldest are dropped past a budget).
    // Null image if it cannot be decoded (then `error` says why).
    QImage Image(const std::string& entry, std::string& error) const;
    // A WAV entry's bytes, empty when missing.
    QByteArray Sound(const std::string& entry) const;

private:
    CharacterFile();

    std::string path_;
    CharacterModel model_;
    QByteArray archive_;
    // Declared after the bytes it reads, so that it closes first.
    std::unique_ptr<ZipArchive> zip_;
    std::string displayName_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, QImage> images_;
    mutable std::deque<std::string> imageOrder_;
    mutable std::int64_t imageBytes_ = 0;
};

} // namespace engine
