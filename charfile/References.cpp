#include "charfile/References.h"
#include "ReferenceChecks.h"

#include "Error.h"
#include "ManifestValues.h"
#include "charfile/Vocabulary.h"

#include <QtEndian>

#include <unordered_set>

namespace charfile {
namespace {

constexpr int kPngHeaderBytes = 24;
constexpr int kWavProbeBytes = 4096;

std::uint32_t Word32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<std::uint32_t>(bytes.constData() + at);
}

// RIFF WAVE with a PCM 16-bit mono or stereo format chunk among its first chunks.
bool IsPcmWave(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return false;
    }
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const auto length = qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 4);
        if (id == "fmt ") {
            if (length < 16 || at + 8 + 16 > bytes.size()) {
                return false;
            }
            const char* format = bytes.constData() + at + 8;
            const auto tag = qFromLittleEndian<std::uint16_t>(format);
            const auto channels = qFromLittleEndian<std::uint16_t>(format + 2);
            const auto bits = qFromLittleEndian<std::uint16_t>(format + 14);
            return tag == 1 && (channels == 1 || channels == 2) && bits == 16;
        }
        at += 8 + static_cast<qsizetype>(length) + (length & 1);
    }
    return false;
}

class Checker {
public:
    explicit Checker(const ZipArchive& archive) : archive_(archive) {}

    void Image(const std::string& name, const std::string& where) {
        if (!images_.insert(name).second) {
            return;
        }
        const ZipArchive::Entry* entry = archive_.Find(name);
        if (entry == nullptr) {
            throw CharacterFileError(where + " ссылается на отсутствующее изображение " +
                                     Quoted(name));
        }
        const std::optional<QSize> size =
            PngHeaderSize(archive_.ReadPrefix(*entry, kPngHeaderBytes));
        if (!size) {
            throw CharacterFileError(where + " ссылается на " + Quoted(name) +
                                     ", а это не изображение PNG");
        }
        if (size->width() > limits::kImageSide || size->height() > limits::kImageSide) {
            throw CharacterFileError("изображение " + Quoted(name) +
                                     " слишком велико: " + std::to_string(size->width()) + "×" +
                                     std::to_string(size->height()) + " точек (предел " +
                                     std::to_string(limits::kImageSide) + "×" +
                                     std::to_string(limits::kImageSide) + ")");
        }
    }

    void Sound(const std::string& name, const std::string& where) {
        if (!sounds_.insert(name).second) {
            return;
        }
        const ZipArchive::Entry* entry = archive_.Find(name);
        if (entry == nullptr) {
            throw CharacterFileError(where + " ссылается на отсутствующий звук " + Quoted(name));
        }
        if (!IsPcmWave(archive_.ReadPrefix(*entry, kWavProbeBytes))) {
            throw CharacterFileError(where + ": звук " + Quoted(name) +
                                     " не в формате WAV (PCM, 16 бит, моно или стерео)");
        }
    }

private:
    const ZipArchive& archive_;
    std::unordered_set<std::string> images_;
    std::unordered_set<std::string> sounds_;
};

} // namespace

std::optional<QSize> PngHeaderSize(const QByteArray& bytes) {
    // The signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (bytes.size() < kPngHeaderBytes || !bytes.startsWith("\x89PNG\r\n\x1a\n") ||
        Word32(bytes, 8) != 13 || bytes.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = Word32(bytes, 16);
    const std::uint32_t height = Word32(bytes, 20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

References ReferencedEntries(const CharacterModel& model) {
    References references;
    std::unordered_set<std::string> seen;
    const auto add = [&](std::vector<std::string>& names, const std::string& name) {
        if (!name.empty() && seen.insert(name).second) {
            names.push_back(name);
        }
    };
    for (const std::string& mouth : model.mouths) {
        add(references.images, mouth);
    }
    for (const Animation& animation : model.animations) {
        for (const Frame& frame : animation.frames) {
            for (const ImageLayer& layer : frame.layers) {
                add(references.images, layer.file);
            }
            add(references.sounds, frame.sound);
        }
    }
    return references;
}

void CheckReferences(const CharacterModel& model, const ZipArchive& archive) {
    Checker checker(archive);
    for (std::size_t i = 0; i < model.mouths.size(); ++i) {
        checker.Image(model.mouths[i], "форма рта " + Quoted(kMouthKeys[i]));
    }
    for (const Animation& animation : model.animations) {
        for (std::size_t i = 0; i < animation.frames.size(); ++i) {
            const Frame& frame = animation.frames[i];
            const auto where = [&] {
                return "кадр " + std::to_string(i) + " анимации " + Quoted(animation.name);
            };
            for (const ImageLayer& layer : frame.layers) {
                checker.Image(layer.file, where());
            }
            if (!frame.sound.empty()) {
                checker.Sound(frame.sound, where());
            }
        }
    }
}

} // namespace charfile
