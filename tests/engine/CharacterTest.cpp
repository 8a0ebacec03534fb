// SPDX-License-Identifier: GPL-3.0-or-later
// A character's own properties: its names, its speech mode, its window.
#include "EngineTest.h"
#include "text/Utf.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace enginetest {
namespace {

// Checks a character through its COM interfaces and looks at the window and picture behind it.
// CharacterTest loads the Tester character before each test, and tests then move time on with
// Advance or wait for pictures with WaitForFrames. The enumerator tests start from Names, which
// gives a fresh one. The tests at the end use EngineTest directly, because they have to change the
// services before the character is loaded.
class CharacterTest : public EngineTest {
protected:
    void SetUp() override { character_ = LoadTester(); }
    // Releases the character while the control and services of the base fixture still exist.
    void TearDown() override { character_ = nullptr; }

    // The collection hands out its enumerator as a plain IUnknown, which has to be asked for
    // IEnumVARIANT. The checks are EXPECT because ASSERT can't be used in a function that returns
    // a value.
    ComPtr<IEnumVARIANT> Names() {
        ComPtr<IAgentCtlAnimationNames> names;
        EXPECT_EQ(character_->get_AnimationNames(names.Put()), S_OK);
        ComPtr<IUnknown> enumerator;
        EXPECT_EQ(names->get__NewEnum(enumerator.Put()), S_OK);
        ComPtr<IEnumVARIANT> values;
        EXPECT_EQ(enumerator.As(values), S_OK);
        return values;
    }

    ComPtr<IAgentCtlCharacterEx> character_;
};

std::u16string TextOf(const VARIANT& value) {
    EXPECT_EQ(value.vt, VT_BSTR);
    // A BSTR carries its own length, so the text is taken by that and not up to a terminator. A
    // value of another type fails the check and gives empty text instead of reading a wrong union
    // member.
    return value.vt == VT_BSTR ? std::u16string(value.bstrVal, SysStringLen(value.bstrVal)) : u"";
}

TEST_F(CharacterTest, AnimationNamesComeInFileOrderOneAtATime) {
    const ComPtr<IEnumVARIANT> names = Names();
    std::vector<std::u16string> listed;
    OleVariant value;
    // 99 is no possible answer to a request for one, so a count that Next leaves unwritten is
    // noticed.
    ULONG fetched = 99;
    // Next gives S_OK only when it filled the whole count, so the loop stops at the first call
    // that finds nothing left.
    while (names->Next(1, value.Put(), &fetched) == S_OK) {
        EXPECT_EQ(fetched, 1u);
        listed.push_back(TextOf(value.Raw()));
    }
    EXPECT_EQ(fetched, 0u) << "fetched is written when nothing is left";
    std::vector<std::u16string> expected;
    for (const charfile::Animation& animation : TesterModel().animations) {
        expected.push_back(Utf8ToUtf16(animation.name));
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(CharacterTest, NextFillsUpToTheCountAndResetStartsAgain) {
    const ComPtr<IEnumVARIANT> names = Names();
    const ULONG total = static_cast<ULONG>(TesterModel().animations.size());
    // Room for the largest request below, 20. The animations left after the first three must be
    // fewer than that for S_FALSE to come.
    VARIANT values[20];
    ULONG fetched = 0;
    EXPECT_EQ(names->Next(3, values, &fetched), S_OK);
    EXPECT_EQ(fetched, 3u);
    EXPECT_EQ(TextOf(values[0]), u"Show");
    EXPECT_EQ(TextOf(values[2]), u"Wave");
    for (ULONG i = 0; i < fetched; ++i) {
        // Each value owns its string, and the array is filled again by the next call, so they are
        // freed first.
        VariantClear(&values[i]);
    }
    // S_FALSE is no failure here: the values that were left are filled in, counted in fetched, and
    // have to be freed as well.
    EXPECT_EQ(names->Next(20, values, &fetched), S_FALSE) << "fewer than asked";
    EXPECT_EQ(fetched, total - 3);
    for (ULONG i = 0; i < fetched; ++i) {
        VariantClear(&values[i]);
    }
    EXPECT_EQ(names->Reset(), S_OK);
    // Passing over all but one leaves the last name, Idle, as the next.
    EXPECT_EQ(names->Skip(total - 1), S_OK);
    EXPECT_EQ(names->Next(1, values, &fetched), S_OK);
    EXPECT_EQ(TextOf(values[0]), u"Idle");
    VariantClear(&values[0]);
    // Nothing is left to pass over, so even one is too many.
    EXPECT_EQ(names->Skip(1), S_FALSE);
}

TEST_F(CharacterTest, CloneGoesOnFromTheSamePlace) {
    const ComPtr<IEnumVARIANT> names = Names();
    // Two names are passed over, so the copy must give the third, Wave; a copy that started afresh
    // would give Show.
    EXPECT_EQ(names->Skip(2), S_OK);
    ComPtr<IEnumVARIANT> copy;
    ASSERT_EQ(names->Clone(copy.Put()), S_OK);
    OleVariant value;
    ULONG fetched = 0;
    ASSERT_EQ(copy->Next(1, value.Put(), &fetched), S_OK);
    EXPECT_EQ(TextOf(value.Raw()), u"Wave");
}

TEST_F(CharacterTest, NameIsTheCharactersOwn) {
    WideString name;
    ASSERT_EQ(character_->get_Name(name.Put()), S_OK);
    EXPECT_EQ(name.Str(), u"Tester");
}

TEST_F(CharacterTest, SpeechModeIsAcceptedOnlyWhenTheSpeakerHasIt) {
    speaker_->modes = {u"{0A1B2C3D-0000-1111-2222-333344445555}"};
    WideString mode;
    ASSERT_EQ(character_->get_TTSModeID(mode.Put()), S_OK);
    EXPECT_TRUE(mode.Empty()) << "no mode until one is set";

    EXPECT_EQ(
        character_->put_TTSModeID(WideString(u"{0a1b2c3d-0000-1111-2222-333344445555}").Get()),
        S_OK)
        << "either case";
    ASSERT_EQ(character_->get_TTSModeID(mode.Put()), S_OK);
    // What is read back is the speaker's own spelling in capitals, not the lower case that was
    // set.
    EXPECT_EQ(mode.Str(), u"{0A1B2C3D-0000-1111-2222-333344445555}");

    // A mode the speaker lacks, one it has but written without braces, and an empty one.
    for (const std::u16string& refused :
         {std::u16string(u"{0A1B2C3D-0000-1111-2222-999999999999}"),
          std::u16string(u"0A1B2C3D-0000-1111-2222-333344445555"), std::u16string(u"")}) {
        EXPECT_TRUE(FAILED(character_->put_TTSModeID(WideString(refused).Get())))
            << Utf16ToUtf8(refused);
        EXPECT_FALSE(LastError().empty());
    }
    ASSERT_EQ(character_->get_TTSModeID(mode.Put()), S_OK);
    EXPECT_EQ(mode.Str(), u"{0A1B2C3D-0000-1111-2222-333344445555}") << "a refusal keeps it";
}

TEST_F(CharacterTest, WithoutASpeakerEveryModeIsRefused) {
    // The character and the control used in SetUp are let go before the speaker is taken away, so
    // that the second load starts without anything made while there was one.
    character_ = nullptr;
    Characters()->Unload(WideString(u"T").Get());
    control_ = nullptr;
    services_.speaker = nullptr;
    character_ = LoadTester();
    EXPECT_TRUE(FAILED(
        character_->put_TTSModeID(WideString(u"{0A1B2C3D-0000-1111-2222-333344445555}").Get())));
}

TEST_F(CharacterTest, WindowIsAFramelessToolOnTopShapedFromTheFramesAlpha) {
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    const engine::CharacterWindow* window = DisplayOf(character_).Window();
    // An assertion, as the window is used through this pointer from here on.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible()) << "at once, before its frame is read";
    WaitForFrames();
    EXPECT_TRUE(window->isWindow());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // The window type is a number within the mask, not a single bit: Qt::Tool shares bits with
    // Dialog and Popup, and a splash screen has all of Tool's. So the masked value is compared
    // whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window->size(), QSize(8, 8));

    ASSERT_NE(window->windowHandle(), nullptr);
    // The shape is read from the native window. The points checked lie on both sides of the edge
    // between columns 3 and 4, and in the first and last rows.
    const QRegion mask = window->windowHandle()->mask();
    EXPECT_TRUE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(3, 7)));
    EXPECT_FALSE(mask.contains(QPoint(4, 0))) << "clear pixels are cut away";
    EXPECT_FALSE(mask.contains(QPoint(7, 7)));
}

TEST_F(CharacterTest, DraggingMovesTheCharacterAndKeepsItOnTheDesktop) {
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    engine::CharacterWindow* window = DisplayOf(character_).Window();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint by;
        QPoint place;
    };
    // Each drag starts where the last one ended. From (40, 20), moving by (-3000, 10) would give
    // (-2960, 30), which is held at x = 0. From (0, 30), moving by (100, 9000) goes below the
    // desktop; the window is 8 pixels high and bottom() is the last row inside, so its top stops
    // at bottom() - 7.
    for (const Case& drag : {Case{{40, 20}, {40, 20}}, Case{{-3000, 10}, {0, 30}},
                             Case{{100, 9000}, {100, desktop.bottom() - 7}}}) {
        const QPoint grab(1, 1);
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        QTest::mouseMove(window, grab + drag.by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, grab + drag.by);
        SHORT left = 0;
        SHORT top = 0;
        character_->get_Left(&left);
        character_->get_Top(&top);
        EXPECT_EQ(QPoint(left, top), drag.place) << drag.by.x() << "," << drag.by.y();
        EXPECT_EQ(window->pos(), drag.place);
        EXPECT_FALSE(window->Held());
    }
}

TEST_F(CharacterTest, NothingIsRedrawnWhileTheFrameStaysTheSame) {
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    const ComPtr<IAgentCtlRequest> loop = Play(character_, u"Loop");
    WaitForFrames();
    const engine::CharacterDisplay& display = DisplayOf(character_);
    // Images that share their data have the same cacheKey, so an equal key shows that the picture
    // was kept and not drawn again, which comparing pixels could not tell.
    const qint64 key = display.ShownImage().cacheKey();
    // A null image has the key 0, and two of those would compare equal for nothing.
    ASSERT_NE(key, 0) << "the loop's first frame is shown";
    Advance(90);
    EXPECT_EQ(display.ShownImage().cacheKey(), key) << "the same frame is not composed again";
    // 110 ms in, the loop has moved to its second frame; at 210 ms it is back at the first.
    Advance(20);
    const qint64 next = display.ShownImage().cacheKey();
    EXPECT_NE(next, key);
    Advance(100);
    EXPECT_EQ(display.ShownImage().cacheKey(), key) << "the first frame again, as it was kept";
    // Rest is another animation with a frame of the same picture, so the image is kept by what it
    // shows, not by the frame it was made for.
    Play(character_, u"Rest");
    Advance(300);
    const qint64 rest = display.ShownImage().cacheKey();
    EXPECT_EQ(rest, key) << "another frame of the same picture is the one made for the first";
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

using WindowlessTest = EngineTest;

TEST_F(WindowlessTest, WithoutWindowsTheCharacterStillAnimates) {
    // Set before LoadTester, as the character's display is made without a window from the start.
    services_.windows = false;
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    EXPECT_EQ(DisplayOf(character).Window(), nullptr);
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    const ComPtr<IAgentCtlRequest> wave = Play(character, u"Wave");
    ComPtr<IAgentCtlRequest> speech;
    ASSERT_EQ(
        character->Speak(OleVariant(WideString(u"Hi")).Raw(), OleVariant().Raw(), speech.Put()),
        S_OK);
    // By now Wave is over and the speech has begun. It goes on until the test speaker says it is
    // finished, however far time moves.
    Advance(600);
    EXPECT_EQ(Status(wave), RequestComplete);
    EXPECT_EQ(ShownAnimation(character), "Speak");
    EXPECT_FALSE(DisplayOf(character).ShownImage().isNull());
    // The last script is the one for this speech. Marking it finished lets the 300 ms below end
    // the speaking and complete the request.
    speaker_->scripts.back()->progress.finished = true;
    Advance(300);
    EXPECT_EQ(Status(speech), RequestComplete);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

using FrameSoundTest = EngineTest;

TEST_F(FrameSoundTest, AFramesSoundIsReadOnceNotOnceATick) {
    // Shared, because the source is handed over to the engine while the test still reads the list
    // of sounds asked for.
    auto asked = std::make_shared<MemorySource::Asked>();
    services_.loader =
        [asked](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        charfile::CharacterModel model = TesterModel();
        // Index 2 is Wave, the third animation in the file, and the sound goes on its second
        // frame, so it isn't needed as soon as Wave starts.
        model.animations[2].frames[1].sound = "whoosh.wav";
        std::unique_ptr<MemorySource> source = Tester(std::move(model));
        source->soundsAsked = asked;
        return std::unique_ptr<engine::FrameSource>(std::move(source));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    const ComPtr<IAgentCtlRequest> wave = Play(character, u"Wave");
    Advance(110);
    EXPECT_EQ(asked->Entries(), std::vector<std::string>{"whoosh.wav"})
        << "read by the time its frame starts";
    // Further ticks pass within the same frame; asking again at any of them would add a second
    // entry.
    Advance(50);
    EXPECT_EQ(asked->Entries().size(), 1u) << "once, not once a tick";
}

} // namespace
} // namespace enginetest
