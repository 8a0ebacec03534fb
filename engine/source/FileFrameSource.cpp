// SPDX-License-Identifier: GPL-3.0-or-later
#include "source/FileFrameSource.h"

#include "charfile/CharacterFile.h"

namespace engine {
namespace {

// Adapts an opened character file to the FrameSource interface: LoadCharacterFile opens the file
// first and wraps it only on success, so the calls here forward to it without checking for one.
class FileFrameSource final : public FrameSource {
public:
    explicit FileFrameSource(std::unique_ptr<charfile::CharacterFile> file)
        : file_(std::move(file)) {}

    const charfile::CharacterModel& Model() const override { return file_->Model(); }
    Expected<QImage> Image(const std::string& entry, int scale) override {
        return file_->Image(entry, scale);
    }
    QByteArray Sound(const std::string& entry) override { return file_->Sound(entry); }

private:
    std::unique_ptr<charfile::CharacterFile> file_;
};

} // namespace

Expected<std::unique_ptr<FrameSource>> LoadCharacterFile(const std::string& path) {
    Expected<std::unique_ptr<charfile::CharacterFile>> file = charfile::CharacterFile::Open(path);
    if (!file) {
        // Open's own error is handed on unchanged, and no source is made.
        return Unexpected(std::move(file).error());
    }
    // The file's ownership moves into the new source, held by its base type as the result
    // requires.
    return std::unique_ptr<FrameSource>(std::make_unique<FileFrameSource>(std::move(*file)));
}

} // namespace engine
