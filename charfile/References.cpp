// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/References.h"
#include "ReferenceChecks.h"

#include "Error.h"
#include "ManifestError.h"
#include "charfile/Vocabulary.h"

#include "translation/Tr.h"

#include <QtEndian>

#include <unordered_set>
#include <vector>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each for width and height.
constexpr int kPngHeaderBytes = 24;
// The format chunk is looked for in this many first bytes only; a sound whose format chunk lies
// beyond them is refused.
constexpr int kWavProbeBytes = 4096;

// PNG numbers are big-endian. The caller makes sure that the four bytes from `at` lie within
// `bytes`.
std::uint32_t Word32(QByteArrayView bytes, qsizetype at) {
    return qFromBigEndian<std::uint32_t>(bytes.constData() + at);
}

// RIFF WAVE with a PCM 16-bit mono or stereo format chunk among its first chunks.
bool IsPcmWave(QByteArrayView bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.sliced(8, 4) != "WAVE") {
        return false;
    }
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const auto length = qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 4);
        if (id == "fmt ") {
            // The fields read below take 16 bytes, which must be both claimed by the chunk and
            // present in the prefix.
            if (length < 16 || at + 8 + 16 > bytes.size()) {
                return false;
            }
            const char* format = bytes.constData() + at + 8;
            const auto tag = qFromLittleEndian<std::uint16_t>(format);
            const auto channels = qFromLittleEndian<std::uint16_t>(format + 2);
            const auto bits = qFromLittleEndian<std::uint16_t>(format + 14);
            // Only tag 1 counts as PCM, so a file with the extensible tag 0xFFFE is refused even
            // when its samples are 16-bit PCM.
            return tag == 1 && (channels == 1 || channels == 2) && bits == 16;
        }
        // Chunks start at even offsets, so an odd length has a pad byte: length 5 moves on by 8 +
        // 5 + 1 = 14. The length is widened first, so a huge one just ends the loop.
        at += 8 + static_cast<qsizetype>(length) + (length & 1);
    }
    return false;
}

// Checks names one at a time and throws at the first that fails. It keeps references, so the model
// and the archive must outlive it.
class Checker {
public:
    Checker(const CharacterModel& model, const ZipArchive& archive)
        : model_(model), archive_(archive), checked_(archive.Entries().size()) {}

    // `where` gives the path of the key that names the image, made only for a message. With a
    // 2× set, the image's 2× version is checked with it.
    template <class Where> void Image(const std::string& name, const Where& where) {
        const ZipArchive::Entry* entry = archive_.Find(name);
        if (entry == nullptr) {
            throw ManifestError(where(),
                                Filled(Tr("charfile", "names a missing image %1"), Quoted(name)));
        }
        // The mark is set before the checks, but a failed check throws and ends the whole run, so
        // an entry already marked has passed. Its 2× version was checked with it.
        if (!FirstTime(*entry, kAsImage)) {
            return;
        }
        const std::optional<QSize> size = PngHeaderSize(Prefix(*entry, kPngHeaderBytes));
        if (!size) {
            throw ManifestError(
                where(),
                Filled(Tr("charfile", "names %1, which is not a PNG image"), Quoted(name)));
        }
        if (size->width() > limits::kImageSide || size->height() > limits::kImageSide) {
            throw ManifestError(
                where(), Filled(Tr("charfile", "the image %1 is too large: %2×%3 pixels "
                                               "(the limit is %4×%4)"),
                                Quoted(name), size->width(), size->height(), limits::kImageSide));
        }
        if (!model_.images2x.empty()) {
            Image2x(name, *size, where);
        }
    }

    // The 2× version of the image `name`, of `size`: a PNG of exactly twice that size, which
    // keeps it within twice the image limit too.
    template <class Where> void Image2x(const std::string& name, QSize size, const Where& where) {
        // The 2× entry is not marked as checked, so if the manifest also names it as an ordinary
        // image it still gets the full check.
        const std::string name2x = model_.Entry2x(name);
        const ZipArchive::Entry* entry = archive_.Find(name2x);
        if (entry == nullptr) {
            throw ManifestError(where(), Filled(Tr("charfile", "names %1, whose 2× image %2 is "
                                                               "missing"),
                                                Quoted(name), Quoted(name2x)));
        }
        const std::optional<QSize> size2x = PngHeaderSize(Prefix(*entry, kPngHeaderBytes));
        if (!size2x) {
            throw ManifestError(where(), Filled(Tr("charfile", "names %1, whose 2× image %2 is "
                                                               "not a PNG image"),
                                                Quoted(name), Quoted(name2x)));
        }
        // For 100×80 pixels only 200×160 passes. Image has held `size` to the limit before this
        // doubling.
        if (*size2x != size * 2) {
            throw ManifestError(where(),
                                Filled(Tr("charfile", "names %1 of %2×%3 pixels, whose 2× image %4 "
                                                      "must be %5×%6, not %7×%8"),
                                       Quoted(name), size.width(), size.height(), Quoted(name2x),
                                       size.width() * 2, size.height() * 2, size2x->width(),
                                       size2x->height()));
        }
    }

    template <class Where> void Sound(const std::string& name, const Where& where) {
        const ZipArchive::Entry* entry = archive_.Find(name);
        if (entry == nullptr) {
            throw ManifestError(where(),
                                Filled(Tr("charfile", "names a missing sound %1"), Quoted(name)));
        }
        if (!FirstTime(*entry, kAsSound)) {
            return;
        }
        if (!IsPcmWave(Prefix(*entry, kWavProbeBytes))) {
            throw ManifestError(where(),
                                Filled(Tr("charfile", "the sound %1 is not a WAV file of 16-bit "
                                                      "PCM, mono or stereo"),
                                       Quoted(name)));
        }
    }

private:
    // How an entry was named before: each is checked once as an image and once as a sound.
    static constexpr std::uint8_t kAsImage = 1;
    static constexpr std::uint8_t kAsSound = 2;

    // Finds the entry's mark from its place in the archive's list, so `entry` must be the element
    // itself, as Find gives it, and not a copy. The two bits are independent: an entry first seen
    // as an image (1) is still new as a sound, and then holds 3.
    bool FirstTime(const ZipArchive::Entry& entry, std::uint8_t as) {
        std::uint8_t& checked =
            checked_[static_cast<std::size_t>(&entry - archive_.Entries().data())];
        const bool first = (checked & as) == 0;
        checked |= as;
        return first;
    }

    // The view may lie in `read_`, which the next call may overwrite, so callers must finish with
    // one prefix before asking for another.
    QByteArrayView Prefix(const ZipArchive::Entry& entry, int count) {
        return archive_.Prefix(entry, count, read_);
    }

    const CharacterModel& model_;
    const ZipArchive& archive_;
    // For each entry of the archive, as what it was checked.
    std::vector<std::uint8_t> checked_;
    QByteArray read_;
};

} // namespace

std::optional<QSize> PngHeaderSize(QByteArrayView bytes) {
    // The signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (bytes.size() < kPngHeaderBytes || !bytes.startsWith("\x89PNG\r\n\x1a\n") ||
        Word32(bytes, 8) != 13 || bytes.sliced(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = Word32(bytes, 16);
    const std::uint32_t height = Word32(bytes, 20);
    // PNG allows no zero side and none above 2^31 - 1; the upper bound also makes the casts to int
    // below exact.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Lists each name once, in the order of first mention, mouths before frames. One `seen` set serves
// images and sounds, so a name used as both stays in the list that took it first. Nothing is
// looked up in an archive here.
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
    // Made once `images` is complete, so that images2x[i] belongs to images[i].
    if (!model.images2x.empty()) {
        for (const std::string& image : references.images) {
            references.images2x.push_back(model.Entry2x(image));
        }
    }
    return references;
}

void CheckReferences(const CharacterModel& model, const ZipArchive& archive) {
    Checker checker(model, archive);
    for (std::size_t i = 0; i < model.mouths.size(); ++i) {
        checker.Image(model.mouths[i],
                      [&] { return ManifestPath().Key("mouths").Key(kMouthKeys[i]); });
    }
    for (std::size_t a = 0; a < model.animations.size(); ++a) {
        const Animation& animation = model.animations[a];
        for (std::size_t i = 0; i < animation.frames.size(); ++i) {
            const Frame& frame = animation.frames[i];
            // Captures by reference are enough: the checker calls this only while Image or Sound
            // runs, and only to word a failure, so a good model builds no paths.
            const auto where = [&] {
                return AnimationPath(static_cast<int>(a), animation.name)
                    .Key("frames")
                    .Index(static_cast<int>(i));
            };
            for (std::size_t l = 0; l < frame.layers.size(); ++l) {
                checker.Image(frame.layers[l].file, [&] {
                    return where().Key("images").Index(static_cast<int>(l)).Key("file");
                });
            }
            // An empty name means the frame has no sound, so it must not be looked up and reported
            // as missing.
            if (!frame.sound.empty()) {
                checker.Sound(frame.sound, [&] { return where().Key("sound"); });
            }
        }
    }
}

} // namespace charfile
