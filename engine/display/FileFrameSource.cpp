/*
 * Puts an opened character file behind the FrameSource interface: LoadCharacterFile opens it, and
 * the source it returns owns the file and passes requests on to it.
 */
#include "display/FileFrameSource.h"

#include "charfile/CharacterFile.h"

namespace engine {
namespace {

class FileFrameSource final : public FrameSource {
public:
    explicit FileFrameSource(std::unique_ptr<charfile::CharacterFile> file)
        : file_(std::move(file)) {}

    const charfile::CharacterModel& Model() const override { return file_->Model(); }
    QImage Image(const std::string& entry) override {
        // FrameSource has no way to report why an image failed, so the text is dropped here.
        std::string ignored;
        return file_->Image(entry, ignored);
    }
    QByteArray Sound(const std::string& entry) override { return file_->Sound(entry); }

private:
    std::unique_ptr<charfile::CharacterFile> file_;
};

} // namespace

std::unique_ptr<FrameSource> LoadCharacterFile(const std::string& path, std::string& error) {
    std::unique_ptr<charfile::CharacterFile> file = charfile::CharacterFile::Open(path, error);
    // Any reason for the failure is left in `error` by Open.
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FileFrameSource>(std::move(file));
}

} // namespace engine
