// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterFixtures.h"

#include "charfile/CharacterFile.h"
#include "charfile/EntryName.h"
#include "charfile/PngImage.h"
#include "charfile/References.h"
#include "charfile/ShownText.h"
#include "charfile/Vocabulary.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using charfile::CharacterFile;
using testing::HasSubstr;

// Tests how a character file, a zip archive holding character.json with its images and sounds, is
// read, refused and described in messages. Most tests start from a good manifest and media out of
// the fixtures, change one thing, pack the result and load it from memory; the Open tests go
// through files on disk. A load gives either a character, whose model, images and sounds are then
// checked, or an error text, which is matched in whole or in part. The last groups test the
// helpers for entry names, PNG decoding and shown text directly.
Expected<std::unique_ptr<CharacterFile>> Load(const QByteArray& bytes) {
    return CharacterFile::FromBytes(bytes, "Tester.acs");
}

// The refusal's message; empty when it was not refused.
template <class T> std::string ErrorOf(const Expected<T>& result) {
    // Because success gives an empty string, matching a non-empty piece of a message also proves
    // that the load or decode was refused.
    return result ? std::string() : result.error();
}

// A failed load is recorded here with its message and returned as null, so a caller has to ASSERT
// the pointer before using it.
std::unique_ptr<CharacterFile> LoadGood(const QJsonObject& manifest) {
    auto character = Load(fixture::Character(manifest));
    EXPECT_TRUE(character) << ErrorOf(character);
    return character ? std::move(*character) : nullptr;
}

TEST(CharacterFileGood, ReadsEveryFieldOfTheModel) {
    const auto character = LoadGood(fixture::GoodManifest());
    ASSERT_TRUE(character);
    const charfile::CharacterModel& m = character->Model();
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.name, "Tester");
    EXPECT_EQ(m.description, "A test character [with brackets {in text}].");
    EXPECT_EQ(m.width, 32);
    EXPECT_EQ(m.height, 40);
    EXPECT_EQ(m.voice, "en-US");
    EXPECT_EQ(m.states.showing, "Wave");
    EXPECT_EQ(m.states.hiding, "Rest");
    EXPECT_EQ(m.states.movingRight, "Wave");
    EXPECT_EQ(m.states.movingDown, "Rest");
    EXPECT_EQ(m.states.gesturing, std::vector<std::string>{"Wave"});
    EXPECT_EQ(m.states.idling, (std::vector<std::string>{"Rest", "Wave"}));
    // The order counts as well as the names: the vector has no keys, so a mouth shape is known by
    // its position alone.
    EXPECT_EQ(m.mouths, (std::vector<std::string>{"mouth/closed.png", "mouth/slightlyOpen.png",
                                                  "mouth/open.png", "mouth/wide.png",
                                                  "mouth/round.png", "mouth/narrow.png"}));
    ASSERT_EQ(m.animations.size(), 2u);
    const charfile::Animation& wave = m.animations[0];
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_EQ(wave.returnAnimation, "Rest");
    ASSERT_EQ(wave.frames.size(), 2u);
    const charfile::Frame& first = wave.frames[0];
    EXPECT_EQ(first.durationMs, 100);
    ASSERT_EQ(first.layers.size(), 2u);
    EXPECT_EQ(first.layers[0].file, "frames/a.png");
    EXPECT_EQ(first.layers[0].x, 1);
    EXPECT_EQ(first.layers[0].y, 2);
    EXPECT_EQ(first.layers[1].x, 0);
    EXPECT_EQ(first.sound, "sounds/s.wav");
    ASSERT_TRUE(first.mouth);
    EXPECT_EQ(first.mouth->x, 10);
    EXPECT_EQ(first.mouth->y, 20);
    ASSERT_EQ(first.branches.size(), 1u);
    EXPECT_EQ(first.branches[0].toFrame, 0);
    EXPECT_EQ(first.branches[0].percent, 30);
    EXPECT_EQ(first.exitFrame, 1);
    // Frame 0 is a valid target, as the branch above shows, so a missing exit has to be an empty
    // optional and not the number 0.
    EXPECT_FALSE(wave.frames[1].exitFrame);
    EXPECT_FALSE(wave.frames[1].mouth);
    EXPECT_TRUE(wave.frames[1].sound.empty());
    // Compares addresses: Find gives a pointer into the model's own list, not a copy of the
    // animation.
    EXPECT_EQ(m.Find("Rest"), &m.animations[1]);
    EXPECT_TRUE(m.animations[1].returnAnimation.empty());
}

// On each turn one key is set to "Wave" and the other seven to "Rest", then all eight fields are
// read back. If movingLeft were stored in movingRight, its turn would find "Rest" where "Wave"
// belongs and "Wave" where "Rest" belongs. A single manifest with two animation names could not
// tell eight fields apart.
TEST(CharacterFileGood, EachStateKeyFillsItsOwnField) {
    using States = charfile::StateAnimations;
    const std::vector<std::pair<const char*, std::string States::*>> keys{
        {"showing", &States::showing},         {"hiding", &States::hiding},
        {"speaking", &States::speaking},       {"movingLeft", &States::movingLeft},
        {"movingRight", &States::movingRight}, {"movingUp", &States::movingUp},
        {"movingDown", &States::movingDown},   {"resting", &States::resting},
    };
    for (const auto& [key, field] : keys) {
        SCOPED_TRACE(key);
        // The two lists get fixed and opposite values, so a mix-up between them shows on every
        // turn.
        QJsonObject states{{"gesturing", QJsonArray{"Rest"}}, {"idling", QJsonArray{"Wave"}}};
        for (const auto& [other, unused] : keys) {
            states[other] = QString(other == key ? "Wave" : "Rest");
        }
        const auto character = LoadGood(fixture::With({"states"}, states));
        ASSERT_TRUE(character);
        for (const auto& [other, otherField] : keys) {
            EXPECT_EQ(character->Model().states.*otherField, other == key ? "Wave" : "Rest")
                << other;
        }
        EXPECT_EQ(character->Model().states.gesturing, std::vector<std::string>{"Rest"});
        EXPECT_EQ(character->Model().states.idling, std::vector<std::string>{"Wave"});
    }
}

TEST(CharacterFileGood, OptionalKeysTakeTheirDefaultsAndUnknownKeysAreIgnored) {
    QJsonObject manifest = fixture::GoodManifest();
    for (const char* key : {"description", "voice", "states", "mouths"}) {
        manifest.remove(key);
    }
    fixture::Set(manifest, {"futureKey"}, QJsonObject{{"deep", QJsonArray{1, 2}}});
    // A number in the path picks an array element: "1" is the second animation, Rest. The warning
    // below names it by its name instead of its index.
    fixture::Set(manifest, {"animations", "1", "frames", "0", "futureFrameKey"}, "x");
    const auto character = LoadGood(manifest);
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Model().voice, "en");
    EXPECT_EQ(character->Model().description, "");
    EXPECT_TRUE(character->Model().mouths.empty());
    EXPECT_TRUE(character->Model().states.showing.empty());
    EXPECT_TRUE(character->Model().states.idling.empty());
    // One warning for each unknown key and none for the four keys removed above: leaving out an
    // optional key is not worth a warning.
    ASSERT_EQ(character->Warnings().size(), 2u);
    EXPECT_THAT(character->Warnings()[0], HasSubstr(": animations.Rest.frames[0].futureFrameKey: "
                                                    "unknown key, ignored"));
    EXPECT_THAT(character->Warnings()[1], HasSubstr(": futureKey: unknown key, ignored"));
}

TEST(CharacterFileGood, DecodesImagesWhenAskedFor) {
    const auto character = LoadGood(fixture::GoodManifest());
    ASSERT_TRUE(character);
    const auto a = character->Image("frames/a.png");
    ASSERT_TRUE(a) << ErrorOf(a);
    EXPECT_EQ(a->size(), QSize(32, 40));
    EXPECT_EQ(a->pixelColor(5, 5), QColor(10, 20, 200));
    const auto b = character->Image("frames/b.png");
    ASSERT_TRUE(b) << ErrorOf(b);
    EXPECT_EQ(b->size(), QSize(16, 16));
    // The alpha of a half-transparent image has to survive decoding; the opaque image above is
    // compared by its full colour.
    EXPECT_EQ(b->pixelColor(0, 0).alpha(), 128);
}

TEST(CharacterFileGood, ImagesAreNotDecodedAtLoad) {
    // The header is sound, the pixels are not: the file opens, and only drawing finds out.
    QByteArray broken = fixture::Png(32, 40, Qt::green);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes in all. A cut at 40
    // therefore keeps the size and format readable and loses the pixel data.
    broken.truncate(40);
    std::vector<fixture::Entry> entries{
        {"character.json", QJsonDocument(fixture::GoodManifest()).toJson()}};
    for (fixture::Entry& entry : fixture::GoodMedia()) {
        // Only this image is replaced, so the sound one can show below that damage to one entry
        // leaves the others usable.
        entries.push_back({entry.name, entry.name == "frames/b.png" ? broken : entry.bytes});
    }
    const auto character = Load(fixture::Zip(entries));
    ASSERT_TRUE(character) << ErrorOf(character);
    EXPECT_THAT(ErrorOf((*character)->Image("frames/b.png")),
                HasSubstr("The character file \"Tester.acs\": the image \"frames/b.png\" "
                          "is damaged"));
    const auto a = (*character)->Image("frames/a.png");
    EXPECT_TRUE(a && !a->isNull()) << ErrorOf(a);
}

TEST(CharacterFileGood, ImageAndSoundOfAbsentEntries) {
    const auto character = LoadGood(fixture::GoodManifest());
    ASSERT_TRUE(character);
    EXPECT_THAT(ErrorOf(character->Image("frames/none.png")),
                HasSubstr("there is no image \"frames/none.png\""));
    // The two calls report absence differently: a missing image is an error with a message, a
    // missing sound is an empty array. A caller that needs to tell a missing sound from a present
    // one has to test isEmpty().
    EXPECT_EQ(character->Sound("sounds/s.wav"), fixture::Wav());
    EXPECT_TRUE(character->Sound("sounds/none.wav").isEmpty());
}

TEST(CharacterFile2x, ReadsTheSetAndDecodesEachImageAtTwiceItsSize) {
    // The folder may be written with or without its closing slash. Both forms give "2x" in the
    // model, so paths built from it get exactly one slash.
    for (const char* folder : {"2x", "2x/"}) {
        SCOPED_TRACE(folder);
        QJsonObject manifest = fixture::GoodManifest2x();
        manifest["images2x"] = folder;
        std::vector<fixture::Entry> entries{{"character.json", QJsonDocument(manifest).toJson()}};
        for (const fixture::Entry& entry : fixture::GoodMedia2x()) {
            entries.push_back(entry);
        }
        const auto character = Load(fixture::Zip(entries));
        ASSERT_TRUE(character) << ErrorOf(character);
        EXPECT_EQ((*character)->Model().images2x, "2x");
        const auto one = (*character)->Image("frames/a.png");
        const auto two = (*character)->Image("frames/a.png", 2);
        ASSERT_TRUE(one && two) << ErrorOf(two);
        EXPECT_EQ(one->devicePixelRatio(), 1);
        EXPECT_EQ(two->size(), QSize(64, 80));
        EXPECT_EQ(two->devicePixelRatio(), 2);
        // The 64×80 pixels at ratio 2 measure 32×40 in layout units, the same as the 1× image, so
        // either can be drawn at the same offsets.
        EXPECT_EQ(two->deviceIndependentSize(), QSizeF(one->size()));
        // The last pixel of the 64×80 image: the picture fills its whole size and not just the
        // 32×40 corner.
        EXPECT_EQ(two->pixelColor(63, 79), QColor(10, 20, 200));
    }
}

TEST(CharacterFile2x, AFileWithoutTheSetHasNoneToGive) {
    const auto character = LoadGood(fixture::GoodManifest());
    ASSERT_TRUE(character);
    EXPECT_TRUE(character->Model().images2x.empty());
    EXPECT_TRUE(charfile::ReferencedEntries(character->Model()).images2x.empty());
    // Asking for 2× without a set is an error; the 1× image is not handed out in its place.
    EXPECT_THAT(ErrorOf(character->Image("frames/a.png", 2)), HasSubstr("it has no images at 2×"));
}

TEST(CharacterFile2x, TheSetIsNamedWithTheImagesAndItsDamageFoundWhenDrawn) {
    std::vector<fixture::Entry> entries{
        {"character.json", QJsonDocument(fixture::GoodManifest2x()).toJson()}};
    // The entry is taken by value, so it can be cut here before it is packed. Only the 2× copy of
    // b.png is damaged, and the 1× copy stays whole.
    for (fixture::Entry entry : fixture::GoodMedia2x()) {
        if (entry.name == "2x/frames/b.png") {
            entry.bytes.truncate(40);
        }
        entries.push_back(entry);
    }
    const auto character = Load(fixture::Zip(entries));
    ASSERT_TRUE(character) << ErrorOf(character);
    const charfile::References references = charfile::ReferencedEntries((*character)->Model());
    // The two lists run in parallel: entry i of one is the 2× or 1× partner of entry i of the
    // other. The equal sizes are asserted first because the loop indexes both.
    ASSERT_EQ(references.images2x.size(), references.images.size());
    for (std::size_t i = 0; i < references.images.size(); ++i) {
        EXPECT_EQ(references.images2x[i], "2x/" + references.images[i]);
    }
    EXPECT_TRUE((*character)->Image("frames/b.png")) << "the 1× image is sound";
    EXPECT_THAT(ErrorOf((*character)->Image("frames/b.png", 2)),
                HasSubstr("the image \"2x/frames/b.png\" is damaged"));
}

// The side limit counts 1× pixels, so a 2× image may have sides of twice the limit. If the plain
// limit were applied to the 2× set, the largest frame allowed at 1× could have no sharp version.
TEST(CharacterFile2x, TheLargestFrameDecodesAtTwiceTheImageLimit) {
    const int side = charfile::limits::kImageSide;
    QJsonObject manifest = fixture::GoodManifest2x();
    std::vector<fixture::Entry> media = fixture::GoodMedia2x();
    for (fixture::Entry& entry : media) {
        if (entry.name == "frames/a.png") {
            entry.bytes = fixture::Png(side, side, Qt::blue);
        } else if (entry.name == "2x/frames/a.png") {
            entry.bytes = fixture::Png(2 * side, 2 * side, Qt::blue);
        }
    }
    media.insert(media.begin(), {"character.json", QJsonDocument(manifest).toJson()});
    const auto character = Load(fixture::Zip(media));
    ASSERT_TRUE(character) << ErrorOf(character);
    const auto two = (*character)->Image("frames/a.png", 2);
    ASSERT_TRUE(two) << ErrorOf(two);
    EXPECT_EQ(two->size(), QSize(2 * side, 2 * side));
}

TEST(CharacterFileOpen, ReadsAFileAndNamesItInMessages) {
    QTemporaryDir folder;
    const QString good = folder.filePath("Good.acs");
    const QString bad = folder.filePath("Bad.acs");
    for (const auto& [path, bytes] :
         {std::pair{good, fixture::GoodCharacter()}, std::pair{bad, QByteArray("not a zip")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const auto character = CharacterFile::Open(good.toStdString());
    ASSERT_TRUE(character) << ErrorOf(character);
    // Path() keeps the full path it was opened with, while the messages below give just the file
    // name without its folder.
    EXPECT_EQ((*character)->Path(), good.toStdString());
    EXPECT_EQ(ErrorOf(CharacterFile::Open(bad.toStdString())),
              "The character file \"Bad.acs\": it is not a zip archive");
    EXPECT_EQ(ErrorOf(CharacterFile::Open(folder.filePath("None.acs").toStdString())),
              "The character file \"None.acs\" is not found");
    // A folder exists and so is not "not found", but it cannot be read as a character file and
    // gets a message of its own.
    EXPECT_THAT(ErrorOf(CharacterFile::Open(folder.path().toStdString())),
                HasSubstr("it is not a regular file"));
    QFile huge(folder.filePath("Huge.acs"));
    // Resizing makes the file one byte longer than the limit without building 128 MiB of data in
    // memory. Its content is no archive either, so the exact message below also proves that the
    // size is checked before the format.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(charfile::limits::kFileBytes + 1));
    huge.close();
    EXPECT_EQ(ErrorOf(CharacterFile::Open(huge.fileName().toStdString())),
              "The character file \"Huge.acs\": the file is larger than 128 MiB (the limit)");
}

// A file on disk is read from the file, not copied: it must read, and refuse, exactly as the
// same bytes do in memory, down to the message.
TEST(CharacterFileOpen, AFileReadsAndIsRefusedAsTheSameBytesInMemory) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Same.acs");
    std::vector<std::pair<std::string, QByteArray>> cases{{"good", fixture::GoodCharacter()},
                                                          {"empty", QByteArray()}};
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        cases.emplace_back(hostile.label, hostile.bytes);
    }
    const QByteArray good = fixture::GoodCharacter();
    // Cuts fall at 1, 98, 195 and so on, always short of the full length; the empty file has its
    // own case above. Steps of 97 land in many different parts of the archive without testing each
    // byte.
    for (qsizetype length = 1; length < good.size(); length += 97) {
        cases.emplace_back("cut at " + std::to_string(length), good.left(length));
    }
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        QFile file(path);
        // One path serves all cases, so the old content has to go first: without truncation a
        // shorter case would keep the tail of a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing writes out what QFile still buffers; before that, Open could see a file that is
        // too short.
        file.close();
        // This character reads from the file on disk, so it must not live past this turn of the
        // loop: the next turn truncates the same file.
        const auto read = CharacterFile::Open(path.toStdString());
        const auto copy = CharacterFile::FromBytes(bytes, "Same.acs");
        // Covers both outcomes: two successes give two empty strings, two refusals must give the
        // same words. The archive is named "Same.acs" on both sides, as the name is part of the
        // message.
        EXPECT_EQ(ErrorOf(read), ErrorOf(copy));
        ASSERT_EQ(bool(read), bool(copy));
        if (read) {
            const auto image = (*read)->Image("frames/a.png");
            ASSERT_TRUE(image) << ErrorOf(image);
            EXPECT_EQ(*image, *(*copy)->Image("frames/a.png"));
            EXPECT_EQ((*read)->Sound("sounds/s.wav"), fixture::Wav());
        }
    }
}

TEST(CharacterFileHostile, EachIsRefusedWithAMessageNamingFileAndProblem) {
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        SCOPED_TRACE(hostile.label);
        const auto refused = CharacterFile::FromBytes(hostile.bytes, "Hostile.acs");
        ASSERT_FALSE(refused);
        // The prefix is checked apart from the problem, so a message that tells what is wrong but
        // not in which file fails too.
        EXPECT_THAT(refused.error(), testing::StartsWith("The character file \"Hostile.acs\": "));
        EXPECT_THAT(refused.error(), HasSubstr(hostile.problem));
    }
}

TEST(CharacterFileHostile, EveryCutOfAGoodFileIsRefused) {
    const QByteArray good = fixture::GoodCharacter();
    // Starts at 0, the empty file, and stays below the full length, so the whole good file is not
    // among the cuts. A zip archive ends with the record that leads to its directory, so even a
    // cut of a few bytes makes it incomplete.
    for (qsizetype length = 0; length < good.size(); length += 7) {
        const auto character = CharacterFile::FromBytes(good.left(length), "Cut.acs");
        ASSERT_FALSE(character) << "a file cut at " << length << " bytes was read";
        EXPECT_FALSE(character.error().empty());
    }
}

TEST(CharacterFileLimitsEdge, LimitsThemselvesAreAccepted) {
    struct Case {
        const char* label;
        std::vector<std::string> path;
        QJsonValue value;
    };
    // Each case changes one value of the good manifest to the last one allowed. The name is 64
    // times U+0416, which takes two bytes in UTF-8, so 128 bytes pass: the limit counts
    // characters, not bytes. A single branch at 100 percent is the full sum, and empty lists of
    // images or mouths are legal.
    const std::vector<Case> cases{
        {"largest frame size", {"width"}, charfile::limits::kImageSide},
        {"longest duration", {"animations", "1", "frames", "0", "duration"}, 60000},
        {"branches adding up to 100%",
         {"animations", "0", "frames", "0", "branches", "0", "percent"},
         100},
        {"name of 64 characters", {"name"}, QString(64, QChar(0x0416))},
        {"farthest offset", {"animations", "0", "frames", "0", "images", "0", "y"}, -1024},
        {"no images in a frame", {"animations", "1", "frames", "0", "images"}, QJsonArray{}},
        {"empty mouths object", {"mouths"}, QJsonObject{}},
        {"dots inside a name",
         {"animations", "0", "frames", "0", "images", "0", "file"},
         "frames/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(LoadGood(fixture::With(c.path, c.value)));
    }
}

TEST(CharacterFileLimitsEdge, ZeroLengthFramesAreRefusedOnlyInACircle) {
    QJsonObject manifest = fixture::GoodManifest();
    fixture::Set(manifest, {"animations", "1", "frames", "0", "duration"}, 0);
    // With this frame both frames last 0 ms and each leads to the other, 0 to 1 and 1 to 0, so
    // playback could go round without time passing.
    fixture::Set(manifest, {"animations", "1", "frames", "1"},
                 QJsonObject{{"duration", 0}, {"exit", 0}});
    fixture::Set(manifest, {"animations", "1", "frames", "0", "exit"}, 1);
    const auto rejected = fixture::Character(manifest);
    EXPECT_FALSE(Load(rejected)) << "0 → 1 → 0 by next and exit links is a circle";
    // An undefined value takes the key out of the object. Both frames still last 0 ms, but frame 1
    // no longer leads back, so the path ends and the file is accepted: it is the circle that is
    // refused, not the zero duration.
    fixture::Set(manifest, {"animations", "1", "frames", "1", "exit"}, QJsonValue::Undefined);
    EXPECT_TRUE(LoadGood(manifest));
}

// Archivers that pack a folder add an entry for each folder as well, before or after its files.
TEST(CharacterFileGood, FolderEntriesBesideTheirFilesAreAccepted) {
    // A folder entry is a name with a closing slash and no bytes. This one stands before
    // character.json, so the manifest need not be the first entry of the archive.
    std::vector<fixture::Entry> entries{
        {"frames/", {}}, {"character.json", QJsonDocument(fixture::GoodManifest()).toJson()}};
    for (const fixture::Entry& entry : fixture::GoodMedia()) {
        entries.push_back(entry);
    }
    entries.push_back({"mouth/", {}});
    entries.push_back({"sounds/", {}});
    const auto character = Load(fixture::Zip(entries));
    EXPECT_TRUE(character) << ErrorOf(character);
}

// Enough entries in folders of their own that the record of the paths they land on grows while
// it is filled: a clash with a path claimed long before is still found, and told as it was.
TEST(CharacterFileHostile, PathClashesAreFoundAmongManyFolders) {
    std::vector<fixture::Entry> entries{
        {"character.json", QJsonDocument(fixture::GoodManifest()).toJson()}};
    for (const fixture::Entry& entry : fixture::GoodMedia()) {
        entries.push_back(entry);
    }
    const QByteArray dot = fixture::Png(1, 1, Qt::red);
    // Adds 300 files, each in two folders of its own under "deep", which makes 601 folders that
    // have no entries themselves. They exist only through the paths of the files inside them.
    for (int i = 0; i < 300; ++i) {
        const std::string folder = "deep/d" + std::to_string(i) + "/e" + std::to_string(i);
        entries.push_back({folder + "/f.png", dot});
    }
    // An empty problem means the archive is accepted. That holds for the first two, which name
    // folders the files already imply. The others put a file where a folder is, a folder or a path
    // below where a file is, or the same name twice. The message may blame an older entry: adding
    // the file "deep" is reported through "deep/d0/e0/f.png", the first entry that lies below it.
    const struct {
        std::string added;
        std::string problem;
    } cases[] = {
        {"deep/d3/", ""},
        {"deep/d3/e3/", ""},
        {"deep/d7/e7/f.png/x",
         "the entry \"deep/d7/e7/f.png/x\" lies in the folder \"deep/d7/e7/f.png\", where a file "
         "is"},
        {"deep/d150/e150",
         "the entry \"deep/d150/e150/f.png\" lies in the folder \"deep/d150/e150\", where a file "
         "is"},
        {"deep", "the entry \"deep/d0/e0/f.png\" lies in the folder \"deep\", where a file is"},
        {"deep/d42/e42/f.png/", "the entries \"deep/d42/e42/f.png\" and \"deep/d42/e42/f.png/\" "
                                "fall on the same path \"deep/d42/e42/f.png\""},
        // The writer takes no name twice: this one is spelt right afterwards.
        {"deep/d299/e299/f.pn#", "the archive holds two entries named \"deep/d299/e299/f.png\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        std::vector<fixture::Entry> with = entries;
        with.push_back({c.added, c.added.ends_with('/') ? QByteArray() : fixture::Wav()});
        // Swaps the placeholder for the real name in the packed bytes. Both spellings have five
        // characters, so the lengths and offsets stored in the archive still hold, and a zip
        // checksum covers an entry's content, not its name. The name stands in the entry's own
        // header and in the directory, and replace() changes both. In the other cases there is
        // nothing to replace.
        const auto character = Load(fixture::Zip(with).replace("f.pn#", "f.png"));
        if (c.problem.empty()) {
            EXPECT_TRUE(character) << ErrorOf(character);
        } else {
            EXPECT_THAT(ErrorOf(character), HasSubstr(c.problem));
        }
    }
}

// Each entry the manifest names is checked once as each kind it is named as: a mouth's image
// named as a sound later on, and a sound named as an image later on, are refused as that kind.
TEST(CharacterFileHostile, AnEntryNamedAsAnotherKindIsCheckedAsThatKind) {
    const struct {
        std::vector<std::string> key;
        const char* name;
        std::string problem;
    } cases[] = {
        {{"animations", "0", "frames", "0", "sound"},
         "mouth/closed.png",
         "animations.Wave.frames[0].sound: the sound \"mouth/closed.png\" is not a WAV file"},
        {{"animations", "1", "frames", "0", "images", "0", "file"},
         "sounds/s.wav",
         "animations.Rest.frames[0].images[0].file: names \"sounds/s.wav\", which is not a PNG "
         "image"},
    };
    // Both names belong to entries that are sound as their own kind and are used as such in the
    // good manifest. A reader that remembered just "already checked" for a name would let the
    // second use through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(ErrorOf(Load(fixture::Character(fixture::With(c.key, c.name)))),
                    HasSubstr(c.problem));
    }
}

TEST(ZipEntryName, RefusesNamesThatLeaveTheFolderHoldControlCharactersOrHaveAnotherSpelling) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots are judged by whole path parts: ".." and "." are refused as a part, while "a..b.png"
    // and "..a" are plain names. One closing slash marks a folder, but an empty part, as in
    // "a//b.png", is refused. The last four are not valid UTF-8; the lone byte \xd0 fails where
    // the complete pair \xd0\x96 passes. The name with a zero byte needs its length given, or the
    // string would end at "a".
    const std::vector<Case> cases{
        {"a.png", true},
        {"frames/a.png", true},
        {"a..b.png", true},
        {"frames/..a/b", true},
        {"..", false},
        {"../a.png", false},
        {"frames/../a", false},
        {"frames/..", false},
        {"/a.png", false},
        {"frames\\a.png", false},
        {"", false},
        {std::string("a\0b", 3), false},
        {"a\nb.png", false},
        {"a\x7f.png", false},
        {"\xd0\x96.png", true},
        {"\xef\xbf\xbd.png", true},
        {"frames/", true},
        {"a//b.png", false},
        {"frames//", false},
        {"./c.png", false},
        {"d/./e.png", false},
        {"d/.", false},
        {"\xff.png", false},
        {"\xd0.png", false},
        {"\xc0\xaf.png", false},
        {"\xed\xa0\x80.png", false},
    };
    for (const Case& c : cases) {
        // The function returns the reason for a refusal, so an empty string stands for an accepted
        // name.
        EXPECT_EQ(charfile::UnsafeEntryNameReason(c.name).empty(), c.safe) << c.name;
    }
}

// The decoder reads what Qt writes, in every kind of PNG, as Qt reads it.
TEST(PngImage, DecodesEveryKindOfPngAsQtDoes) {
    QImage picture(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Every pixel gets its own colour and an alpha between 40 and 220, so swapped rows,
            // columns or channels show, as does a mistake in premultiplying. The width of 7 also
            // leaves a one-bit row short of a full byte.
            picture.setPixelColor(x, y, QColor(x * 36, y * 60, 200 - x * 20, 40 + x * 30));
        }
    }
    // The formats make Qt write different kinds of PNG: with and without alpha, with a palette, in
    // grey, with 16 bits a channel and with one bit a pixel.
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_Indexed8,
          QImage::Format_Grayscale8, QImage::Format_Grayscale16, QImage::Format_RGBA64,
          QImage::Format_Mono}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.convertToFormat(format).save(&buffer, "PNG")) << format;
        const Expected<QImage> decoded = charfile::DecodePng(bytes, 16);
        ASSERT_TRUE(decoded) << format << ": " << decoded.error();
        // Qt's own reading of the same bytes is the reference, not `picture`, because converting
        // to grey, palette or mono has already lost colours before the file is written.
        EXPECT_EQ(
            *decoded,
            QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << format;
    }
    // The second argument is the longest side allowed: 17×3 is one pixel too wide, though it has
    // far fewer pixels than 16×16.
    const Expected<QImage> tooLarge = charfile::DecodePng(fixture::Png(17, 3, Qt::red), 16);
    EXPECT_FALSE(tooLarge);
    // The opening bytes of a GIF: a picture of another format is refused, not passed on to another
    // decoder.
    EXPECT_FALSE(charfile::DecodePng("GIF89a", 16));
}

TEST(ShownText, WritesOutWhatWouldNotShowAndLeavesTheRest) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"Wave", "Wave"},
        {"Волна", "Волна"},
        {"smile \U0001F600", "smile \U0001F600"},
        {"gnp.\u202Eexe", "gnp.\\u202Eexe"},
        {"zero\u200Bwidth", "zero\\u200Bwidth"},
        {"iso\u2066late", "iso\\u2066late"},
        {"line\u2028break", "line\\u2028break"},
        {"\uFEFFbom", "\\uFEFFbom"},
        {"tag\U000E0001", "tag\\U000E0001"},
        {"esc\x1b[2J", "esc\\u001B[2J"},
        {"bad\xff", "bad\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charfile::Shown(c.text), c.shown) << c.text;
    }
}

TEST(CharacterFileGood, NamesKeepTheirInvisibleCharactersWrittenOut) {
    QJsonObject manifest = fixture::GoodManifest();
    fixture::Set(manifest, {"name"}, QString::fromUtf8("Tes\u202Eter"));
    fixture::Set(manifest, {"animations", "0", "name"}, QString::fromUtf8("Wa\u200Bve"));
    // The good manifest refers to this animation by name in its states, so the references have to
    // be renamed with it, here and in the two lists below, or they would point to an animation
    // that no longer exists.
    for (const char* state : {"showing", "movingLeft", "movingRight"}) {
        fixture::Set(manifest, {"states", state}, QString::fromUtf8("Wa\u200Bve"));
    }
    fixture::Set(manifest, {"states", "gesturing", "0"}, QString::fromUtf8("Wa\u200Bve"));
    fixture::Set(manifest, {"states", "idling", "1"}, QString::fromUtf8("Wa\u200Bve"));
    const auto character = LoadGood(manifest);
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Model().name, "Tes\\u202Eter");
    EXPECT_EQ(character->Model().animations[0].name, "Wa\\u200Bve");
    EXPECT_EQ(character->Model().states.showing, "Wa\\u200Bve");
    // The model holds the written-out spelling, and lookups use that one: a backslash, "u200B" and
    // the rest as plain characters, not the invisible character itself.
    EXPECT_NE(character->Model().Find("Wa\\u200Bve"), nullptr);

    // The text of a refusal follows the same rule: the direction-changing character in the file
    // name is written out, so it cannot turn round the rest of the message.
    const auto missing = Load(
        fixture::Character(fixture::With({"animations", "0", "frames", "0", "images", "0", "file"},
                                         QString::fromUtf8("gnp.\u202Eexe"))));
    EXPECT_THAT(ErrorOf(missing), HasSubstr("\"gnp.\\u202Eexe\""));
}

} // namespace
