// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterFixtures.h"

#include "charfile/PngImage.h"
#include "charfile/Vocabulary.h"
#include "charfile/ZipWriter.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <zip.h>

#include <cstring>
#include <stdexcept>

namespace fixture {
namespace {

// Builds character archives in memory for tests: a small good character, variants of it, and a
// table of broken ones with the error text expected for each. GoodManifest and GoodMedia give the
// parts, Set and With change the manifest at a path through SetIn, and Zip packs the result with
// the program's own writer. Other archives come from libzip directly or from altering finished
// bytes. Many cases address the good manifest by position, such as animation 0 for Wave and 1 for
// Rest, so a change to it must be carried into them.
QJsonValue SetIn(const QJsonValue& node, const std::vector<std::string>& path, std::size_t at,
                 const QJsonValue& value) {
    // The path is used up, so the value takes the node's place, whatever was there.
    if (at == path.size()) {
        return value;
    }
    const QString key = QString::fromStdString(path[at]);
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = key.toInt();
        // Pads with nulls up to the index, so a path may name an element past the end: "branches",
        // "1" on a list of one appends a null, which the next step replaces.
        while (array.size() <= index) {
            array.append(QJsonValue());
        }
        array[index] = SetIn(array[index], path, at + 1, value);
        return array;
    }
    // A node that is missing or not an object reads as an empty one, so steps of the path that do
    // not exist yet are created.
    QJsonObject object = node.toObject();
    const QJsonValue inner = SetIn(object.value(key), path, at + 1, value);
    // Undefined stands for removal: With({"name"}, Undefined) gives a manifest without that key,
    // whereas a JSON null would keep the key.
    if (inner.isUndefined()) {
        object.remove(key);
    } else {
        object[key] = inner;
    }
    return object;
}

QJsonObject Layer(const char* file, int x = 0, int y = 0) {
    return {{"file", file}, {"x", x}, {"y", y}};
}

// Works on its own copy of the list and keeps the order. A name that is not in the list changes
// nothing, so a misspelt one would leave the character good.
std::vector<Entry> Replaced(std::vector<Entry> media, const std::string& name,
                            const QByteArray& bytes) {
    for (Entry& entry : media) {
        if (entry.name == name) {
            entry.bytes = bytes;
        }
    }
    return media;
}

// Works on a copy too, and a name that is not there removes nothing.
std::vector<Entry> Dropped(std::vector<Entry> media, const std::string& name) {
    std::erase_if(media, [&](const Entry& entry) { return entry.name == name; });
    return media;
}

// Puts the manifest in front of the media, so it is the first entry of the archive.
QByteArray CharacterWith(const QJsonObject& manifest, std::vector<Entry> media) {
    media.insert(media.begin(), {"character.json", QJsonDocument(manifest).toJson()});
    return Zip(media);
}

QByteArray ManyFrames(int animations, int frames) {
    QJsonArray list;
    for (int a = 0; a < animations; ++a) {
        QJsonArray frameList;
        for (int f = 0; f < frames; ++f) {
            // Durations run from 1 to 997 and never reach 0, so the frames cannot form a cycle
            // without length. With 4096 frames each, frame 4095 of animation 4 gets 20479 % 997 +
            // 1 = 540.
            frameList.append(QJsonObject{{"duration", (a * frames + f) % 997 + 1}});
        }
        list.append(QJsonObject{{"name", QString("A%1").arg(a)}, {"frames", frameList}});
    }
    QJsonObject manifest = GoodManifest();
    manifest["animations"] = list;
    // The states name Wave and Rest, which are no longer in the list and would bring a different
    // error.
    manifest.remove("states");
    // Compact form leaves out the indentation, which would add up over thousands of frames.
    return Zip({{"character.json", QJsonDocument(manifest).toJson(QJsonDocument::Compact)}});
}

// State of one zero-filled source: the length to deliver and how much of it has been delivered.
// libzip hands the pointer back to Zeros on each call.
struct ZeroStream {
    zip_uint64_t size = 0;
    zip_uint64_t done = 0;
};

// A libzip source callback that produces the zero bytes on request instead of storing them. A
// negative result means failure; otherwise its meaning depends on the command, such as the byte
// count for a read.
zip_int64_t Zeros(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* stream = static_cast<ZeroStream*>(user);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Rewinds, so the source can be opened again and read from the start.
        stream->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never passes the declared size. Once done equals size, n is 0, which tells libzip that
        // the data has ended.
        const zip_uint64_t n = std::min(length, stream->size - stream->done);
        std::memset(data, 0, n);
        stream->done += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = stream->size;
        // libzip takes only the fields whose bit is set in valid, so the size counts only with
        // this flag.
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        // Sent when libzip drops the source, so the stream that ZipWithZeros allocated ends here
        // and must not be deleted there.
        delete stream;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The argument list has no fixed length and must finish with -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return -1;
    }
}

// Overwrites the stored size in each header that starts with the signature and carries the name.
// The three offsets count from the signature. The name is compared because an archive has one such
// header for each entry, and the signature's bytes could also turn up by chance in compressed
// data.
void PatchSize(QByteArray& archive, const QByteArray& signature, int sizeAt, int nameLengthAt,
               int nameAt, const std::string& name, quint32 size) {
    for (qsizetype at = archive.indexOf(signature); at >= 0;
         at = archive.indexOf(signature, at + 1)) {
        // ZIP stores its numbers little-endian and without alignment, which Qt's helpers handle on
        // any host.
        const auto length = qFromLittleEndian<quint16>(archive.constData() + at + nameLengthAt);
        if (archive.mid(at + nameAt, length).toStdString() == name) {
            qToLittleEndian<quint32>(size, archive.data() + at + sizeAt);
        }
    }
}

} // namespace

QByteArray Png(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return charfile::EncodePng(image);
}

// Makes a 1×1 image say it is larger. The width sits at byte 16, after the 8-byte signature and
// the 8 bytes of the first chunk's length and type, and the height at byte 20, both big-endian.
// The chunk's checksum is not updated, so the result suits checks that read the header, not
// decoding.
QByteArray PngClaiming(int width, int height) {
    QByteArray bytes = Png(1, 1, Qt::red);
    qToBigEndian<quint32>(static_cast<quint32>(width), bytes.data() + 16);
    qToBigEndian<quint32>(static_cast<quint32>(height), bytes.data() + 20);
    return bytes;
}

// A mono 16-bit WAV of 800 samples at 8000 Hz, a tenth of a second: 44 header bytes and 1600 of
// data, 1644 together.
QByteArray Wav() {
    const int samples = 800;
    QByteArray bytes;
    const auto word = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto half = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 + 1600 = 1636.
    word(36 + samples * 2);
    bytes.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second (8000 ×
    // 2), bytes for one sample of all channels, and bits per sample.
    word(16);
    half(1);
    half(1);
    word(8000);
    word(16000);
    half(2);
    half(16);
    bytes.append("data");
    word(samples * 2);
    bytes.append(QByteArray(samples * 2, '\x10'));
    return bytes;
}

// Refers to files that GoodMedia supplies, so a test can spoil one value and leave the rest valid.
// The order matters to the paths used elsewhere: animation 0 is Wave with two frames, and
// animation 1 is Rest with one.
QJsonObject GoodManifest() {
    QJsonObject mouths;
    // The shapes come from the program's own key list, here and in GoodMedia, so the manifest and
    // the images stay in step.
    for (const char* shape : charfile::kMouthKeys) {
        mouths[shape] = QString("mouth/%1.png").arg(shape);
    }
    const QJsonObject wave0{
        {"duration", 100},
        {"images", QJsonArray{Layer("frames/a.png", 1, 2), Layer("frames/b.png")}},
        {"sound", "sounds/s.wav"},
        {"mouth", QJsonObject{{"x", 10}, {"y", 20}}},
        {"branches", QJsonArray{QJsonObject{{"to", 0}, {"percent", 30}}}},
        {"exit", 1}};
    // A length of 0 is allowed here because nothing leads from this frame back to itself or to
    // another frame of no length.
    const QJsonObject wave1{{"duration", 0}, {"images", QJsonArray{Layer("frames/b.png")}}};
    const QJsonObject rest0{{"duration", 50}, {"images", QJsonArray{Layer("frames/a.png")}}};
    return {
        {"format", 1},
        {"name", "Tester"},
        {"description", "A test character [with brackets {in text}]."},
        {"width", 32},
        {"height", 40},
        {"voice", "en-US"},
        {"states", QJsonObject{{"showing", "Wave"},
                               {"hiding", "Rest"},
                               {"speaking", "Rest"},
                               {"movingLeft", "Wave"},
                               {"movingRight", "Wave"},
                               {"movingUp", "Rest"},
                               {"movingDown", "Rest"},
                               {"gesturing", QJsonArray{"Wave"}},
                               {"idling", QJsonArray{"Rest", "Wave"}}}},
        {"mouths", mouths},
        {"animations",
         QJsonArray{QJsonObject{
                        {"name", "Wave"}, {"return", "Rest"}, {"frames", QJsonArray{wave0, wave1}}},
                    QJsonObject{{"name", "Rest"}, {"frames", QJsonArray{rest0}}}}},
    };
}

std::vector<Entry> GoodMedia() {
    // The first image fills the 32×40 canvas; the second is smaller and about half transparent.
    std::vector<Entry> media{{"frames/a.png", Png(32, 40, QColor(10, 20, 200))},
                             {"frames/b.png", Png(16, 16, QColor(200, 20, 10, 128))},
                             {"sounds/s.wav", Wav()}};
    for (const char* shape : charfile::kMouthKeys) {
        media.push_back({std::string("mouth/") + shape + ".png", Png(8, 4, Qt::black)});
    }
    return media;
}

QJsonObject GoodManifest2x() {
    QJsonObject manifest = GoodManifest();
    manifest["images2x"] = "2x";
    return manifest;
}

// Gives each image a twin under 2x/ with both sides doubled, so 32×40 becomes 64×80, and keeps the
// 1× files.
std::vector<Entry> GoodMedia2x() {
    std::vector<Entry> media = GoodMedia();
    // Walks a second copy, because adding to media while walking it would invalidate the loop's
    // iterators.
    for (const Entry& entry : GoodMedia()) {
        const QImage image = QImage::fromData(entry.bytes, "PNG");
        // The sound does not decode as PNG and so gets no twin.
        if (!image.isNull()) {
            media.push_back({"2x/" + entry.name,
                             Png(image.width() * 2, image.height() * 2, image.pixelColor(0, 0))});
        }
    }
    return media;
}

QByteArray GoodCharacter2x() {
    return CharacterWith(GoodManifest2x(), GoodMedia2x());
}

// The 1× image is flat grey and its 2× image a black and white checkerboard, so the drawn pixels
// show which of the two was used. The 2×2 image sits at 1,1 on a 4×4 canvas, which leaves a border
// one pixel wide.
QByteArray CheckeredCharacter(bool with2x) {
    QImage checkered(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            checkered.setPixelColor(x, y, (x + y) % 2 == 0 ? Qt::black : Qt::white);
        }
    }
    QByteArray checkeredPng;
    QBuffer buffer(&checkeredPng);
    buffer.open(QIODevice::WriteOnly);
    checkered.save(&buffer, "PNG");
    const QByteArray manifest = QByteArray(R"({
      "format": 1, "name": "Checkered", "width": 4, "height": 4,)") +
                                (with2x ? R"("images2x": "2x",)" : "") + R"(
      "animations": [
        {"name": "Rest", "frames": [{"duration": 100, "images": [{"file": "a.png", "x": 1, "y": 1}]}]}
      ]})";
    std::vector<Entry> entries{{"character.json", manifest},
                               {"a.png", Png(2, 2, QColor(128, 128, 128))}};
    if (with2x) {
        entries.push_back({"2x/a.png", checkeredPng});
    }
    return Zip(entries);
}

QByteArray Zip(const std::vector<Entry>& entries) {
    charfile::ZipWriter writer;
    for (const Entry& entry : entries) {
        // Throws on an entry the writer refuses, so that a fixture never comes out with an entry
        // missing and a test does not take the failure for the reader's answer.
        if (auto added = writer.Add(entry.name, entry.bytes); !added) {
            throw std::logic_error(added.error());
        }
    }
    Expected<QByteArray> archive = writer.Finish();
    if (!archive) {
        throw std::logic_error(archive.error());
    }
    return *archive;
}

QByteArray Character(const QJsonObject& manifest) {
    return CharacterWith(manifest, GoodMedia());
}

QByteArray GoodCharacter() {
    return Character(GoodManifest());
}

// The path runs from the root, with array positions as decimal text, as in {"animations", "0",
// "frames", "0", "duration"}. Qt hands out nested values as copies, so the changed tree is rebuilt
// and replaces the root.
void Set(QJsonObject& root, const std::vector<std::string>& path, const QJsonValue& value) {
    root = SetIn(root, path, 0, value).toObject();
}

QJsonObject With(const std::vector<std::string>& path, const QJsonValue& value) {
    QJsonObject manifest = GoodManifest();
    Set(manifest, path, value);
    return manifest;
}

// Packs the good manifest and one entry of zeros. The zeros are made as libzip asks for them, so
// an entry of 300 << 20, or 314,572,800 bytes, never sits in memory as a whole.
QByteArray ZipWithZeros(const std::string& name, long long size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's hold on the target; this extra reference keeps it alive to
    // be read back below.
    zip_source_keep(target);
    const QByteArray manifest = QJsonDocument(GoodManifest()).toJson();
    // The last 0 before the flags leaves the buffer with the caller and it is not copied, so
    // manifest must outlive zip_close.
    zip_file_add(archive, "character.json",
                 zip_source_buffer(archive, manifest.constData(), manifest.size(), 0), 0);
    auto* stream = new ZeroStream{static_cast<zip_uint64_t>(size), 0};
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), zip_source_function(archive, Zeros, stream), 0);
    // Level 1 is the fastest deflate, and a run of zeros still shrinks to a small fraction of its
    // size.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    // The real writing happens here: libzip reads its sources and compresses them only on close.
    if (zip_close(archive) != 0) {
        throw std::runtime_error("the zeros archive was not written");
    }
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_source_open(target);
    zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    // Gives back the reference kept above, which frees the target now that its bytes are copied
    // out.
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// The uncompressed size stands twice in a ZIP, at byte 22 of the local header and byte 24 of the
// central directory's. Both get the same false value, so they agree with each other but not with
// the data, which is left alone.
QByteArray WithDeclaredSize(QByteArray archive, const std::string& name, quint32 size) {
    PatchSize(archive, QByteArray("PK\x03\x04", 4), 22, 26, 30, name, size);
    PatchSize(archive, QByteArray("PK\x01\x02", 4), 24, 28, 46, name, size);
    return archive;
}

// Each case joins a label, an archive and a text to expect in the error. A case should break one
// rule only, or an earlier check could answer with a different message.
std::vector<Hostile> HostileCases() {
    const QByteArray good = GoodCharacter();
    // Spaces after the JSON are valid, so the text stays a good manifest and only the size
    // declared for it is wrong.
    QByteArray padded = QJsonDocument(GoodManifest()).toJson() + QByteArray(300000, ' ');
    const QByteArray paddedZip = Zip({{"character.json", padded}});
    // A good character with one more PNG that the manifest does not mention, so the entry's name
    // is the only thing wrong.
    const auto extra = [&](const std::string& name) {
        std::vector<Entry> media = GoodMedia();
        media.push_back({name, Png(1, 1, Qt::red)});
        return CharacterWith(GoodManifest(), media);
    };
    // Two names that a lenient decoder reads as one, "frames/\uFFFD.png"; the writer takes only
    // UTF-8, so they are spelt right and changed afterwards.
    std::vector<Entry> twoNames = GoodMedia();
    twoNames.push_back({"frames/Y.png", Png(1, 1, Qt::red)});
    twoNames.push_back({"frames/Z.png", Png(1, 1, Qt::blue)});
    QByteArray notUtf8 = CharacterWith(GoodManifest(), twoNames);
    // One byte replaces one byte, so the name lengths and offsets in the archive still hold. The
    // replacement reaches the name in both the local header and the central directory.
    notUtf8.replace("frames/Y.png", "frames/\xfe.png").replace("frames/Z.png", "frames/\xff.png");
    QJsonObject zeroCycle = GoodManifest();
    Set(zeroCycle, {"animations", "0", "frames", "0", "duration"}, 0);
    // Without this the 30 percent branch would lead frame 0 straight back to itself, a shorter
    // cycle that another case covers.
    Set(zeroCycle, {"animations", "0", "frames", "0", "branches"}, QJsonValue::Undefined);
    // Frame 1 already lasts 0 ms, so its exit to frame 0 closes the circle 0 → 1 → 0.
    Set(zeroCycle, {"animations", "0", "frames", "1", "exit"}, 0);
    QJsonObject overSum = GoodManifest();
    // Goes in behind the branch of 30 percent: 30 + 80 = 110, though each chance is valid alone.
    Set(overSum, {"animations", "0", "frames", "0", "branches", "1"},
        QJsonObject{{"to", 1}, {"percent", 80}});

    // Well-formed JSON whose 100,000 nested lists go far past the limit of 32 levels, so depth is
    // the fault and not syntax.
    const std::string deep =
        "{\"format\": 1, \"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Wide instead of deep: 270,000 lists from the loop, a last one, the list around them and the
    // object make 270,003, above the limit of 262,144, at only three levels.
    std::string crowded = "{\"format\": 1, \"a\": [";
    for (int i = 0; i < 270000; ++i) {
        crowded += "[],";
    }
    crowded += "[]]}";
    // Several limits are passed by the smallest step, such as 60001 for 60000 or 4097 frames for
    // 4096. Five animations of 4096 frames are each allowed, but four hold 16,384 and the fifth
    // makes 20,480, so the limit of 20,000 is reported at A4. Lines and columns count from 1: in
    // {"format": 1, "format": 1} the second key's opening quote is column 15.
    return {
        {"empty file", {}, "the file is empty"},
        {"not a zip", "This is not a character file at all.", "it is not a zip archive"},
        {"truncated", good.left(good.size() / 2), "cut short"},
        {"zip bomb", ZipWithZeros("frames/a.png", 300ll << 20), "is too large uncompressed"},
        {"compression ratio", ZipWithZeros("frames/a.png", 4ll << 20),
         "compressed suspiciously well"},
        {"entry larger than declared",
         WithDeclaredSize(paddedZip, "character.json", static_cast<quint32>(padded.size() / 2)),
         "unpacked larger than the directory says"},
        {"entry shorter than declared",
         WithDeclaredSize(paddedZip, "character.json", static_cast<quint32>(padded.size() + 999)),
         "does not read"},
        {"entry name with ..", extra("frames/../../evil.png"), "a step up \"..\""},
        {"absolute entry name", extra("/tmp/evil.png"), "the name is absolute"},
        {"backslash in entry name", extra("frames\\evil.png"), "a backslash"},
        {"an entry spelt again with two slashes", extra("frames//a.png"), "two slashes in a row"},
        {"an entry spelt again with a leading dot", extra("./frames/a.png"), "a part \".\""},
        {"an entry spelt again with a dot inside", extra("frames/./a.png"), "a part \".\""},
        {"entry names not UTF-8", notUtf8, "not in UTF-8"},
        {"a file and a folder of one name", extra("frames/a.png/"),
         "fall on the same path \"frames/a.png\""},
        {"an entry inside a file", extra("sounds/s.wav/x.png"),
         "lies in the folder \"sounds/s.wav\", where a file is"},
        {"no manifest", Zip(GoodMedia()), "no manifest character.json"},
        {"manifest nested deep", Zip({{"character.json", QByteArray::fromStdString(deep)}}),
         "character.json: the manifest nests deeper than 32 levels"},
        {"manifest of too many arrays",
         Zip({{"character.json", QByteArray::fromStdString(crowded)}}),
         "character.json: the manifest holds more than 262144 lists and objects"},
        {"manifest not JSON", Zip({{"character.json", "{\"format\": 1,"}}),
         "character.json:1:13: the manifest is not JSON: an object is not closed"},
        {"manifest an array", Zip({{"character.json", "[1, 2]"}}),
         "character.json:1:1: the manifest must be a JSON object"},
        {"manifest a number", Zip({{"character.json", " 42"}}),
         "character.json:1:2: the manifest must be a JSON object"},
        {"manifest blank", Zip({{"character.json", " \r\n"}}),
         "character.json: the manifest is empty"},
        {"a key given twice", Zip({{"character.json", "{\"format\": 1, \"format\": 1}"}}),
         "character.json:1:15: format: the key is given more than once"},
        {"newer format", Character(With({"format"}, 2)),
         "format: format 2 is newer than this program reads"},
        {"no name", Character(With({"name"}, QJsonValue::Undefined)),
         "character.json:1:1: the required key \"name\" is missing"},
        {"name not a string", Character(With({"name"}, 7)), "name: must be a string"},
        {"duration a string", Character(With({"animations", "0", "frames", "0", "duration"}, "80")),
         "animations.Wave.frames[0].duration: must be a whole number from 0 to 60000"},
        {"width a fraction", Character(With({"width"}, 1.5)), "width: must be a whole number"},
        {"frames an object", Character(With({"animations", "1", "frames"}, QJsonObject{})),
         "animations.Rest.frames: must be a list"},
        {"layer a string",
         Character(With({"animations", "0", "frames", "0", "images", "0"}, "frames/a.png")),
         "animations.Wave.frames[0].images[0]: must be an object"},
        {"width too large", Character(With({"width"}, 2000)),
         "width: must be from 1 to 1024, not 2000"},
        {"duration too long",
         Character(With({"animations", "1", "frames", "0", "duration"}, 60001)),
         "animations.Rest.frames[0].duration: must be from 0 to 60000, not 60001"},
        {"offset too far",
         Character(With({"animations", "0", "frames", "0", "images", "0", "x"}, -5000)),
         "animations.Wave.frames[0].images[0].x: must be from -1024 to 1024"},
        {"branch out of range",
         Character(With({"animations", "0", "frames", "0", "branches", "0", "to"}, 2)),
         "animations.Wave.frames[0].branches[0].to: must be from 0 to 1, not 2"},
        {"exit out of range", Character(With({"animations", "0", "frames", "0", "exit"}, 9)),
         "animations.Wave.frames[0].exit: must be from 0 to 1, not 9"},
        {"branches over 100%", Character(overSum), "branches: the chances add up to 110%"},
        {"missing return animation", Character(With({"animations", "0", "return"}, "Nowhere")),
         "animations.Wave.return: names no animation of the character: \"Nowhere\""},
        {"return to itself", Character(With({"animations", "1", "return"}, "Rest")),
         "animations.Rest.return: an animation cannot return through itself"},
        {"returns in a circle", Character(With({"animations", "1", "return"}, "Wave")),
         "return through each other in a circle"},
        {"cycle of zero-length frames", Character(zeroCycle),
         "animations.Wave.frames: time does not advance: frames 0 → 1 → 0"},
        {"zero-length frame branching to itself",
         Character(With({"animations", "0", "frames", "0", "duration"}, 0)),
         "frames 0 → 0 last 0 ms"},
        {"duplicate animation names", Character(With({"animations", "1", "name"}, "Wave")),
         "animations[1].name: another animation has the name \"Wave\""},
        {"too many frames in one animation", ManyFrames(1, 4097),
         "animations.A0.frames: must hold 1 to 4096 elements, not 4097"},
        {"too many frames in all", ManyFrames(5, 4096),
         "animations.A4.frames: the animations hold more than 20000 frames"},
        {"missing image",
         Character(
             With({"animations", "0", "frames", "0", "images", "0", "file"}, "frames/missing.png")),
         "animations.Wave.frames[0].images[0].file: names a missing image \"frames/missing.png\""},
        {"huge image",
         CharacterWith(GoodManifest(),
                       Replaced(GoodMedia(), "frames/a.png", PngClaiming(5000, 5000))),
         "the image \"frames/a.png\" is too large: 5000×5000"},
        {"image not a PNG",
         CharacterWith(GoodManifest(), Replaced(GoodMedia(), "mouth/wide.png", "GIF89a")),
         "mouths.wide: names \"mouth/wide.png\", which is not a PNG image"},
        {"missing sound",
         Character(With({"animations", "0", "frames", "0", "sound"}, "s/none.wav")),
         "animations.Wave.frames[0].sound: names a missing sound \"s/none.wav\""},
        {"sound not a WAV",
         CharacterWith(GoodManifest(), Replaced(GoodMedia(), "sounds/s.wav", Png(1, 1, Qt::red))),
         "the sound \"sounds/s.wav\" is not a WAV file"},
        {"2× image missing",
         CharacterWith(GoodManifest2x(), Dropped(GoodMedia2x(), "2x/mouth/round.png")),
         "mouths.round: names \"mouth/round.png\", whose 2× image \"2x/mouth/round.png\" is "
         "missing"},
        {"2× image not a PNG",
         CharacterWith(GoodManifest2x(), Replaced(GoodMedia2x(), "2x/frames/b.png", "GIF89a")),
         "animations.Wave.frames[0].images[1].file: names \"frames/b.png\", whose 2× image "
         "\"2x/frames/b.png\" is not a PNG image"},
        {"2× image not twice the size",
         CharacterWith(GoodManifest2x(),
                       Replaced(GoodMedia2x(), "2x/frames/a.png", Png(64, 81, Qt::blue))),
         "names \"frames/a.png\" of 32×40 pixels, whose 2× image \"2x/frames/a.png\" must be "
         "64×80, not 64×81"},
        {"2× image the size of its 1× image",
         CharacterWith(GoodManifest2x(),
                       Replaced(GoodMedia2x(), "2x/frames/b.png", Png(16, 16, Qt::blue))),
         "whose 2× image \"2x/frames/b.png\" must be 32×32, not 16×16"},
        {"2× image huge",
         CharacterWith(GoodManifest2x(),
                       Replaced(GoodMedia2x(), "2x/frames/a.png", PngClaiming(5000, 5000))),
         "must be 64×80, not 5000×5000"},
        {"2× folder climbing out", CharacterWith(With({"images2x"}, "../2x"), GoodMedia2x()),
         "images2x: \"../2x\" cannot name a file"},
        {"2× folder not a string", CharacterWith(With({"images2x"}, 2), GoodMedia2x()),
         "images2x: must be a string"},
        {"reference climbing out",
         Character(With({"animations", "0", "frames", "0", "images", "0", "file"}, "../x.png")),
         "animations.Wave.frames[0].images[0].file: \"../x.png\" cannot name a file"},
        {"state names a missing animation", Character(With({"states", "showing"}, "Fly")),
         "states.showing: names no animation of the character: \"Fly\""},
        {"idling names a missing animation", Character(With({"states", "idling", "1"}, "Nap")),
         "states.idling[1]: names no animation of the character: \"Nap\""},
        {"five mouths of six", Character(With({"mouths", "wide"}, QJsonValue::Undefined)),
         "mouths: the required key \"wide\" is missing"},
        {"control character in a name", Character(With({"animations", "1", "name"}, "Rest\x1b[2J")),
         "animations[1].name: must not hold control characters"},
        {"voice not a language tag", Character(With({"voice"}, "en_US")),
         "voice: must be a language tag"},
        {"no animations", Character(With({"animations"}, QJsonArray{})),
         "animations: must hold 1 to 1000 elements, not 0"},
    };
}

} // namespace fixture
