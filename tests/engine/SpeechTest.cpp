// Speak: the utterance, the balloon with the words spoken so far, the mouth, and Stop.
#include "EngineTest.h"
#include "text/Utf.h"

#include "stage/ReadingUtterance.h"

#include <QGuiApplication>
#include <QScreen>

namespace enginetest {
namespace {

class SpeechTest : public EngineTest {
protected:
    void SetUp() override {
        character_ = LoadTester();
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    }
    void TearDown() override { character_ = nullptr; }

    ComPtr<IAgentCtlRequest> Speak(const std::u16string& text) {
        ComPtr<IAgentCtlRequest> request;
        EXPECT_EQ(character_->Speak(OleVariant(WideString(text)).Raw(),
                                    OleVariant(WideString(u"")).Raw(), request.Put()),
                  S_OK);
        return request;
    }
    void Say(std::size_t wordBegin, std::size_t wordEnd, charfile::MouthShape mouth) {
        voices::SpeechProgress& progress = speaker_->scripts.back()->progress;
        progress.wordBegin = wordBegin;
        progress.wordEnd = wordEnd;
        progress.mouth = mouth;
        Advance(40);
    }
    QString Balloon() {
        const engine::WordBalloon* balloon = DisplayOf(character_).Balloon();
        return balloon->isVisible() ? balloon->ShownText() : QString();
    }
    QRgb MouthPixel() { return DisplayOf(character_).ShownImage().pixel(4, 4); }

    ComPtr<IAgentCtlCharacterEx> character_;
};

TEST_F(SpeechTest, SpeaksTheTextInTheCharactersLanguageAndTheChosenMode) {
    speaker_->modes = {u"{0A1B2C3D-0000-1111-2222-333344445555}"};
    Speak(u"Привет");
    ASSERT_EQ(
        character_->put_TTSModeID(WideString(u"{0A1B2C3D-0000-1111-2222-333344445555}").Get()),
        S_OK);
    Advance(10);
    speaker_->scripts.back()->progress.finished = true;
    Speak(u"Ещё раз");
    Advance(100);
    ASSERT_EQ(speaker_->calls.size(), 2u);
    EXPECT_EQ(speaker_->calls[0].text, u"Привет");
    EXPECT_FALSE(speaker_->calls[0].mode.has_value());
    EXPECT_EQ(speaker_->calls[0].language, "ru");
    ASSERT_TRUE(speaker_->calls[1].mode.has_value());
    EXPECT_EQ(StringFromGUID(*speaker_->calls[1].mode), u"{0A1B2C3D-0000-1111-2222-333344445555}");
}

TEST_F(SpeechTest, BalloonShowsTheWordsSpokenSoFarAndTheMouthFollowsTheSpeech) {
    const ComPtr<IAgentCtlRequest> speech = Speak(u"Hello there <b>friend</b>");
    EXPECT_EQ(ShownAnimation(character_), "Speak");
    EXPECT_EQ(Balloon(), "") << "nothing before the first word";

    Say(0, 5, charfile::MouthShape::Open);
    EXPECT_EQ(Balloon(), "Hello");
    EXPECT_EQ(MouthPixel(), MouthColor(charfile::MouthShape::Open).rgb());

    Say(0, 0, charfile::MouthShape::Closed);
    EXPECT_EQ(Balloon(), "Hello") << "a pause between words keeps them";

    Say(12, 25, charfile::MouthShape::Round);
    EXPECT_EQ(Balloon(), "Hello there <b>friend</b>") << "plain text, markup and all";
    EXPECT_EQ(MouthPixel(), MouthColor(charfile::MouthShape::Round).rgb());
    EXPECT_EQ(Status(speech), RequestInProgress);

    speaker_->scripts.back()->progress.finished = true;
    Advance(300);
    EXPECT_EQ(Status(speech), RequestComplete);
    EXPECT_NE(MouthPixel(), MouthColor(charfile::MouthShape::Round).rgb())
        << "no mouth after speech";
    EXPECT_FALSE(Balloon().isEmpty()) << "the balloon lingers a moment";
    Advance(2000);
    EXPECT_EQ(Balloon(), "");
}

TEST_F(SpeechTest, LongSpeechPagesOn) {
    std::u16string text;
    for (int i = 0; i < 60; ++i) {
        text += u"word" + Utf8ToUtf16(std::to_string(i)) + u" ";
    }
    Speak(text);
    Say(0, 5, charfile::MouthShape::Open);
    const QString first = Balloon();
    EXPECT_TRUE(first.startsWith("word0"));
    Say(text.size() - 7, text.size() - 1, charfile::MouthShape::Open);
    const QString last = Balloon();
    EXPECT_TRUE(last.endsWith("word59")) << last.toStdString();
    EXPECT_FALSE(last.contains("word0 ")) << "a later page";
    EXPECT_LE(last.count('\n') + 1, engine::WordBalloon::kLinesPerPage);
}

TEST_F(SpeechTest, BalloonStaysOnScreenBesideTheCharacter) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint character;
        bool above;
    };
    for (const Case& place : {Case{screen.topLeft(), false}, Case{screen.bottomRight(), true},
                              Case{screen.center(), true}, Case{QPoint(-30000, 30000), true}}) {
        ComPtr<IAgentCtlRequest> move;
        ASSERT_EQ(character_->MoveTo(static_cast<SHORT>(place.character.x()),
                                     static_cast<SHORT>(place.character.y()), OleVariant(0).Raw(),
                                     move.Put()),
                  S_OK);
        Speak(u"Hello there, friend");
        Say(0, 5, charfile::MouthShape::Open);
        const engine::WordBalloon* balloon = DisplayOf(character_).Balloon();
        ASSERT_TRUE(balloon->isVisible());
        const QRect shown = balloon->geometry();
        EXPECT_TRUE(screen.contains(shown)) << place.character.x() << "," << place.character.y();
        if (screen.contains(place.character)) {
            EXPECT_EQ(shown.center().y() < place.character.y(), place.above);
        }
        speaker_->scripts.back()->progress.finished = true;
        Advance(100);
    }
}

TEST_F(SpeechTest, StopSilencesTheUtteranceAtOnce) {
    const ComPtr<IAgentCtlRequest> speech = Speak(u"Hello there");
    const ComPtr<IAgentCtlRequest> next = Play(character_, u"Nod");
    Say(0, 5, charfile::MouthShape::Wide);
    ASSERT_EQ(StopRequest(character_, speech), S_OK);
    EXPECT_TRUE(speaker_->scripts.back()->stopped);
    EXPECT_EQ(Status(speech), RequestInterrupted);
    EXPECT_EQ(Balloon(), "");
    Advance(20);
    EXPECT_EQ(ShownAnimation(character_), "Nod");
}

TEST_F(SpeechTest, UnloadSilencesTheUtterance) {
    Speak(u"Hello there");
    Advance(40);
    character_ = nullptr;
    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    EXPECT_TRUE(speaker_->scripts.back()->stopped);
}

TEST_F(SpeechTest, WithoutASpeakerTheTextShowsForAsLongAsReadingItTakes) {
    character_ = nullptr;
    control_ = nullptr;
    services_.speaker = nullptr;
    character_ = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);

    const std::u16string text = u"Один два три";
    const ComPtr<IAgentCtlRequest> speech = Speak(text);
    const std::int64_t reading = engine::ReadingUtterance::DurationMs(text.size());
    Advance(200);
    EXPECT_EQ(Balloon(), "Один");
    Advance(reading - 400);
    EXPECT_EQ(Balloon(), "Один два три");
    EXPECT_EQ(Status(speech), RequestInProgress);
    Advance(400);
    EXPECT_EQ(Status(speech), RequestComplete);
}

TEST_F(SpeechTest, TextMustBeAString) {
    ComPtr<IAgentCtlRequest> request;
    EXPECT_EQ(
        character_->Speak(OleVariant::Dispatch(nullptr).Raw(), OleVariant().Raw(), request.Put()),
        DISP_E_TYPEMISMATCH);
    EXPECT_FALSE(LastError().empty());
    EXPECT_TRUE(speaker_->calls.empty());
}

} // namespace
} // namespace enginetest
