// SPDX-License-Identifier: GPL-3.0-or-later
// The character collection: Load, Character, Unload, the stale character, and Close.
#include "EngineTest.h"
#include "text/Utf.h"

#include "com/Persist.h"
#include "control/CharacterFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace enginetest {
namespace {

using CollectionTest = EngineTest;

// Opening for writing creates an empty file, and QFile closes it on return. Empty is enough,
// because the fixture's loader only records the path and never reads it. A failed ASSERT_TRUE
// leaves this helper alone; the calling test runs on.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(CollectionTest, BareNameIsLookedUpInTheFoldersInOrder) {
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir third;
    // A directory with the wanted name sits in the folder searched first, so a lookup that asked
    // only whether the name exists would stop here instead of going on to the second folder.
    QDir(first.path()).mkdir("tester.acs");
    Touch(second.filePath("tester.acs"));
    Touch(third.filePath("tester.acs"));
    // Set before the first Load, since that call makes the control from services_.
    services_.characterFolders = {first.path().toStdString(), second.path().toStdString(),
                                  third.path().toStdString()};

    EXPECT_EQ(Load(u"T", u"tester.acs"), S_OK);
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0], second.filePath("tester.acs").toStdString())
        << "a folder of that name is no file; the first file wins";
}

TEST_F(CollectionTest, NameWithASlashIsUsedAsGiven) {
    QTemporaryDir folder;
    Touch(folder.filePath("tester.acs"));
    services_.characterFolders = {folder.path().toStdString()};
    // The folder set above does hold a tester.acs, so a key that went through the folder search
    // would come out as another path. Neither key has to exist on disk: the fixture's loader
    // accepts both.
    for (const std::u16string key : {u"./tester.acs", u"/nowhere/tester.acs"}) {
        // The loader appends to loaded_ on each call, so without this the second key would find
        // two entries.
        loaded_.clear();
        EXPECT_EQ(Load(u"T", key), S_OK);
        ASSERT_EQ(loaded_.size(), 1u);
        EXPECT_EQ(loaded_[0], Utf16ToUtf8(key));
        // Frees the ID for the next key; a Load under an ID still in use fails.
        EXPECT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    }
}

TEST_F(CollectionTest, LoadFailuresCarryAClearMessage) {
    QTemporaryDir folder;
    services_.characterFolders = {folder.path().toStdString()};
    struct Case {
        std::u16string key;
        std::u16string inMessage;
    };
    // Each key fails in its own way. Missing.acs is in no folder, and the message must name it.
    // /some/broken.acs has a slash, so it reaches the loader, which refuses a path containing
    // "broken". The empty key names nothing, and its message must still speak of a file.
    for (const Case& failure : {Case{u"Missing.acs", u"Missing.acs"},
                                Case{u"/some/broken.acs", u"is damaged"}, Case{u"", u"file"}}) {
        EXPECT_TRUE(FAILED(Load(u"T", failure.key)));
        const std::u16string error = LastError();
        EXPECT_NE(error.find(failure.inMessage), std::u16string::npos) << Utf16ToUtf8(error);
    }
    ComPtr<IAgentCtlCharacter> none;
    EXPECT_TRUE(FAILED(Characters()->Character(WideString(u"T").Get(), none.Put())))
        << "a failed load leaves nothing under the ID";
}

TEST_F(CollectionTest, LoadKeyMustBeText) {
    ComPtr<IAgentCtlRequest> request;
    // The variant holds the number 5, not a string. The exact code is checked here, where the
    // other load failures only need FAILED.
    EXPECT_EQ(Characters()->Load(WideString(u"T").Get(), OleVariant(5).Raw(), request.Put()),
              DISP_E_TYPEMISMATCH);
    EXPECT_FALSE(LastError().empty());
}

TEST_F(CollectionTest, SecondLoadUnderALoadedIdFailsAndKeepsTheFirst) {
    const ComPtr<IAgentCtlCharacterEx> first = LoadTester();
    // The key is the one LoadTester uses and loads well by itself, so only the ID already in use
    // can make this fail.
    EXPECT_TRUE(FAILED(Load(u"T", u"/fake/tester.acs")));
    EXPECT_NE(LastError().find(u"T"), std::u16string::npos);
    ComPtr<IAgentCtlCharacter> again;
    ASSERT_EQ(Characters()->Character(WideString(u"T").Get(), again.Put()), S_OK);
    // The two pointers have different interface types, so both are converted to IUnknown before
    // their addresses are compared. Equal addresses mean the second Load did not replace the
    // object.
    EXPECT_EQ(static_cast<IUnknown*>(again.Get()), static_cast<IUnknown*>(first.Get()));
}

TEST_F(CollectionTest, CharacterOfAnUnknownIdFails) {
    // With "T" loaded the collection is not empty, so the failure comes from the ID asked for.
    LoadTester();
    ComPtr<IAgentCtlCharacter> character;
    EXPECT_TRUE(FAILED(Characters()->Character(WideString(u"Nobody").Get(), character.Put())));
    EXPECT_NE(LastError().find(u"Nobody"), std::u16string::npos);
    EXPECT_EQ(character, nullptr);
}

TEST_F(CollectionTest, UnloadOfAnIdThatHoldsNothingSucceeds) {
    // No character has been loaded: an ID never used and a null ID are both answered with S_OK,
    // not with an error.
    EXPECT_EQ(Characters()->Unload(WideString(u"MyAgent").Get()), S_OK);
    EXPECT_EQ(Characters()->Unload(nullptr), S_OK);
}

TEST_F(CollectionTest, UnloadedCharacterIsStaleAndEveryCallFails) {
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    // Wave lasts 3 frames of 100 ms and the clock is never advanced, so the request cannot have
    // completed by the time of Unload, which has to end it as interrupted.
    const ComPtr<IAgentCtlRequest> pending = Play(character, u"Wave");
    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    EXPECT_EQ(Status(pending), RequestInterrupted);

    ComPtr<IAgentCtlRequest> request;
    SHORT coordinate = 0;
    BOOL visible = 0;
    WideString text;
    ComPtr<IAgentCtlAnimationNames> names;
    // The braces run the calls from top to bottom while the list is built, and the results are
    // checked afterwards by name, so one unexpected success does not hide the others. The out
    // variables are shared; request must still be null after all the calls that could fill it.
    const std::vector<std::pair<const char*, HRESULT>> calls = {
        {"Show", character->Show(OleVariant(0).Raw(), request.Put())},
        {"Hide", character->Hide(OleVariant(0).Raw(), request.Put())},
        {"Play", character->Play(WideString(u"Wave").Get(), request.Put())},
        {"Stop", character->Stop(OleVariant::Dispatch(pending.Get()).Raw())},
        {"MoveTo", character->MoveTo(1, 1, OleVariant(1).Raw(), request.Put())},
        {"Speak", character->Speak(OleVariant(WideString(u"x")).Raw(),
                                   OleVariant(WideString(u"")).Raw(), request.Put())},
        {"AnimationNames", character->get_AnimationNames(names.Put())},
        {"Name", character->get_Name(text.Put())},
        {"Left", character->get_Left(&coordinate)},
        {"Top", character->get_Top(&coordinate)},
        {"Visible", character->get_Visible(&visible)},
        {"TTSModeID", character->get_TTSModeID(text.Put())},
    };
    for (const auto& [name, hr] : calls) {
        EXPECT_TRUE(FAILED(hr)) << name;
    }
    EXPECT_EQ(request, nullptr);
    // The error text must give the character's own name, "Tester" from the model, and not just the
    // ID "T", even though the character is already unloaded.
    EXPECT_NE(LastError().find(u"Tester"), std::u16string::npos);
}

TEST_F(CollectionTest, ReloadUnderTheSameIdGivesAFreshCharacter) {
    // This reference is held across the reload, so the old and the new object exist together under
    // one ID and can be told apart.
    const ComPtr<IAgentCtlCharacterEx> old = LoadTester();
    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    const ComPtr<IAgentCtlCharacterEx> fresh = LoadTester();
    WideString name;
    EXPECT_EQ(fresh->get_Name(name.Put()), S_OK);
    EXPECT_TRUE(FAILED(old->get_Name(name.Put()))) << "the old one stays stale";
}

TEST_F(CollectionTest, CloseUnloadsEverythingAndClosesTheWindows) {
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    // A QPointer becomes null when its widget is destroyed, so the check after Close shows that
    // the window was deleted and not merely hidden.
    const QPointer<QWidget> window = DisplayOf(character).Window();
    ASSERT_TRUE(window && window->isVisible());

    ComPtr<IPersistMemory> persist;
    ASSERT_EQ(control_.As(persist), S_OK);
    const unsigned char state[12] = {0, 3, 0, 0, 0x4F, 3, 0, 0, 0x4F, 3, 0, 0};
    // State is loaded into a control that already has a character on show; Close must still unload
    // that character afterwards.
    EXPECT_EQ(persist->Load(state, sizeof state), S_OK);

    ComPtr<IOleObject> ole;
    ASSERT_EQ(control_.As(ole), S_OK);
    // The fixture's destructor closes the same control again and expects S_OK, so Close has to
    // bear being called twice.
    EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_TRUE(window.isNull());
    BOOL visible = 0;
    // The test's own reference keeps the object alive past Close, so this call reaches a stale
    // character, not a freed one.
    EXPECT_TRUE(FAILED(character->get_Visible(&visible)));
    ComPtr<IAgentCtlCharacter> gone;
    EXPECT_TRUE(FAILED(Characters()->Character(WideString(u"T").Get(), gone.Put())));
}

TEST_F(CollectionTest, TheControlAnswersItsInterfaces) {
    // Nothing is loaded here, and control_ stays null until Characters() or this call makes the
    // control.
    MakeControl();
    ComPtr<IAgentCtl> basic;
    ComPtr<IAgentCtlEx> extended;
    ComPtr<IPersistMemory> persist;
    ComPtr<IOleObject> ole;
    EXPECT_EQ(control_.As(basic), S_OK);
    EXPECT_EQ(control_.As(extended), S_OK);
    EXPECT_EQ(control_.As(persist), S_OK);
    EXPECT_EQ(control_.As(ole), S_OK);
}

TEST(CharacterFolders, FollowTheDataDirectoriesThenTheOneBesideTheProgram) {
    // The environment belongs to the whole process, so the old values are kept and put back before
    // anything is checked.
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", "/home/u/data");
    qputenv("XDG_DATA_DIRS", "/opt/share:relative:/usr/share");
    const std::vector<std::string> folders = engine::DefaultCharacterFolders();
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);

    // The order matters: the home directory, then the absolute entries of the list as they stand,
    // then the program's neighbour. Paths are compared as text, so the last one is cleaned: a
    // program in /x/bin gives /x/share/familiar/characters, without the "..".
    const std::vector<std::string> expected{
        "/home/u/data/familiar/characters", "/opt/share/familiar/characters",
        "/usr/share/familiar/characters", // the relative entry is ignored
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/familiar/characters")
            .toStdString()};
    EXPECT_EQ(folders, expected) << "no folder of the build tree is compiled in";
}

} // namespace
} // namespace enginetest
