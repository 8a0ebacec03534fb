// SPDX-License-Identifier: GPL-3.0-or-later
// Load with the real reader: a small character file written to disk, and files it refuses.
#include "EngineTest.h"
#include "charfile/PngImage.h"
#include "engine/CharacterPrefetch.h"
#include "text/Utf.h"

#include "CharacterFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace enginetest {
namespace {

// Writes character files into a temporary folder and loads them through the control, from finding
// the file to showing its picture. The fixture takes away the loader and points the character
// folders at its own folder, so Load reads what Write put there. Good files are then shown and
// played; for refused ones the tests look at the text LastError gives, which has to name the file.
// The services must be set before the Load that is to use them.
QByteArray Png() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return charfile::EncodePng(image);
}

// The smallest character the tests need: its "showing" state names Appear, so Show has an
// animation to play, and both animations draw the same 4 by 4 picture.
QByteArray PixelCharacter() {
    return fixture::Zip({{"character.json", R"({
      "format": 1, "name": "Pixel", "width": 4, "height": 4,
      "states": {"showing": "Appear"},
      "animations": [
        {"name": "Appear", "frames": [{"duration": 100, "images": [{"file": "a.png"}]}]},
        {"name": "Blink", "frames": [{"duration": 50, "images": [{"file": "a.png"}]}]}
      ]})"},
                         {"a.png", Png()}});
}

class CharacterFileLoadTest : public EngineTest {
protected:
    CharacterFileLoadTest() {
        // With no loader given, Load goes to the reader for files on disk.
        services_.loader = nullptr;
        // A bare name such as "Pixel.acs" is looked for here. The folder exists by now, as members
        // are constructed before this body runs.
        services_.characterFolders = {folder_.path().toStdString()};
    }

    // Opening for writing empties a file that is already there, so a test can call this again to
    // replace one. The file is closed on return, so a Load that follows sees every byte.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Deleted with its files when the fixture goes.
    QTemporaryDir folder_;
};

TEST_F(CharacterFileLoadTest, LoadsACharacterFileFoundByItsBareName) {
    Write("Pixel.acs", PixelCharacter());
    ASSERT_EQ(Load(u"P", u"Pixel.acs"), S_OK) << Utf16ToUtf8(LastError());
    ComPtr<IAgentCtlCharacter> character;
    ASSERT_EQ(Characters()->Character(WideString(u"P").Get(), character.Put()), S_OK);
    WideString name;
    ASSERT_EQ(character->get_Name(name.Put()), S_OK);
    EXPECT_EQ(name.Str(), u"Pixel");

    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    ComPtr<IAgentCtlCharacterEx> extended;
    ASSERT_EQ(character.As(extended), S_OK);
    EXPECT_EQ(ShownAnimation(extended), "Appear");
    // Show settles at once which animation plays, but its picture is read separately and has to be
    // waited for before a pixel is checked.
    WaitForFrames();
    EXPECT_EQ(DisplayOf(extended).ShownImage().pixelColor(1, 1), QColor(Qt::red))
        << "the frame is drawn from the file's image";
}

TEST_F(CharacterFileLoadTest, RefusedFilesFailWithTheReadersMessage) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray good = PixelCharacter();
    // A zip keeps its directory at the end, so the file cut in half has lost it although its start
    // is still good.
    for (const Case& refused :
         {Case{"empty.acs", QByteArray()}, Case{"text.acs", QByteArray("not a zip at all")},
          Case{"truncated.acs", good.left(good.size() / 2)}}) {
        Write(refused.name, refused.bytes);
        EXPECT_TRUE(FAILED(Load(u"P", Utf8ToUtf16(refused.name)))) << refused.name;
        const std::u16string error = LastError();
        EXPECT_NE(error.find(Utf8ToUtf16(refused.name)), std::u16string::npos)
            << "the message names the file: " << Utf16ToUtf8(error);
    }
}

// A broken file in the user's folder hides a good one of the same name further on: the message
// says which file failed, by its whole path, and that the other was not tried.
TEST_F(CharacterFileLoadTest, ABrokenFileFoundFirstIsNamedWithTheFilesNotTried) {
    QTemporaryDir system;
    // The order matters: the user's folder is searched first, so its broken file is found before
    // the good one.
    services_.characterFolders = {folder_.path().toStdString(), system.path().toStdString()};
    Write("Pixel.acs", PixelCharacter().left(100));
    QFile good(system.filePath("Pixel.acs"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(PixelCharacter());
    // Closed by hand so that the whole file is on disk before the Load; the broken one was closed
    // inside Write.
    good.close();
    EXPECT_TRUE(FAILED(Load(u"P", u"Pixel.acs")));
    const std::string error = Utf16ToUtf8(LastError());
    EXPECT_THAT(error, testing::HasSubstr(folder_.filePath("Pixel.acs").toStdString()));
    EXPECT_THAT(error, testing::HasSubstr("were not tried: " + good.fileName().toStdString()));
}

// The character read ahead is handed over to the first Load of its file, however the file has
// changed since (the reader notices that when it reads the images); a second Load reads the file
// afresh, and so does the Load of a file that was refused when read ahead.
TEST_F(CharacterFileLoadTest, AReadAheadCharacterIsHandedOverOnceAndARefusedOneIsReadAgain) {
    Write("Pixel.acs", PixelCharacter());
    Write("Broken.acs", PixelCharacter().left(100));
    engine::CharacterLoader pixel;
    engine::CharacterLoader broken;
    {
        // Each waits for its read as it goes.
        const engine::CharacterPrefetch pixelAhead("Pixel.acs", services_.characterFolders);
        const engine::CharacterPrefetch brokenAhead("Broken.acs", services_.characterFolders);
        // The loaders are taken out of the block and used after the objects that gave them are
        // gone, so they must hold what was read themselves.
        pixel = pixelAhead.Loader();
        broken = brokenAhead.Loader();
    }
    services_.loader = [&](const std::string& path) {
        // The loader gets the path that was found, not the bare name, hence the comparison of its
        // end. Both loaders are captured by reference and have to live as long as Loads are made.
        return path.ends_with("Broken.acs") ? broken(path) : pixel(path);
    };
    // The two files change places, good for bad, once both reads are done. Pixel can then load
    // only from what was read ahead, and Broken only by being read again.
    Write("Pixel.acs", QByteArray("not a zip at all"));
    Write("Broken.acs", PixelCharacter());

    EXPECT_EQ(Load(u"P", u"Pixel.acs"), S_OK) << "what was read ahead is handed over";
    EXPECT_EQ(Load(u"B", u"Broken.acs"), S_OK) << Utf16ToUtf8(LastError());
    // Gives up the name P, so that the next Load really loads the file again.
    ASSERT_EQ(Characters()->Unload(WideString(u"P").Get()), S_OK);
    EXPECT_TRUE(FAILED(Load(u"P", u"Pixel.acs"))) << "the second Load reads the file as it is";
    EXPECT_THAT(Utf16ToUtf8(LastError()), testing::HasSubstr("Pixel.acs"));
}

TEST_F(CharacterFileLoadTest, ADeviceOrPipeChosenByItsPathIsNotARegularFile) {
    const QString pipe = folder_.filePath("pipe.acs");
    // Opening a pipe to read waits for a writer, and none ever comes; /dev/zero has no end. Both
    // must be refused by their kind before their contents are read, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {QString("/dev/zero"), pipe}) {
        EXPECT_TRUE(FAILED(Load(u"D", path.toStdU16String())));
        EXPECT_THAT(Utf16ToUtf8(LastError()), testing::HasSubstr("it is not a regular file"))
            << path.toStdString();
    }
}

TEST_F(CharacterFileLoadTest, HostileFilesFailWithTheReadersMessageAndNeverCrash) {
    for (const fixture::Hostile& hostile : fixture::HostileCases()) {
        // The label becomes part of the file name, with hyphens for spaces: "a b" gives
        // "hostile-a-b.acs".
        const QString name = QString("hostile-%1.acs").arg(hostile.label).replace(' ', '-');
        Write(name, hostile.bytes);
        EXPECT_TRUE(FAILED(Load(u"H", name.toStdU16String()))) << hostile.label;
        const std::string error = Utf16ToUtf8(LastError());
        // Being refused isn't enough: the message must give the expected problem, so that a file
        // refused for some other reason fails here.
        EXPECT_NE(error.find(hostile.problem), std::string::npos) << hostile.label << ": " << error;
        EXPECT_NE(error.find(name.toStdString()), std::string::npos) << hostile.label;
    }
}

TEST_F(CharacterFileLoadTest, TheReadersGoodCharacterPlaysThroughItsFrames) {
    Write("good.acs", fixture::GoodCharacter());
    ASSERT_EQ(Load(u"G", u"good.acs"), S_OK) << Utf16ToUtf8(LastError());
    ComPtr<IAgentCtlCharacter> plain;
    ASSERT_EQ(Characters()->Character(WideString(u"G").Get(), plain.Put()), S_OK);
    ComPtr<IAgentCtlCharacterEx> character;
    ASSERT_EQ(plain.As(character), S_OK);
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    // Wave is asked for while Show is still pending; the 2000 ms that follow must be enough for
    // both to complete, one after the other.
    const ComPtr<IAgentCtlRequest> wave = Play(character, u"Wave");
    Advance(2000);
    EXPECT_EQ(Status(show), RequestComplete);
    EXPECT_EQ(Status(wave), RequestComplete);
    EXPECT_FALSE(DisplayOf(character).ShownImage().isNull());
}

} // namespace
} // namespace enginetest
