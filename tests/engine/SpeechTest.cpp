// SPDX-License-Identifier: GPL-3.0-or-later
// Speak: the utterance, the balloon with the words spoken so far, the mouth, and Stop.
#include "EngineTest.h"
#include "text/Utf.h"

#include "stage/BalloonTimeline.h"
#include "stage/ReadingUtterance.h"
#include "stage/RequestQueue.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>

#include <gmock/gmock.h>

namespace enginetest {
namespace {

// Drives speech by hand: a test calls Speak, writes into the newest script of the fake speaker how
// far the voice has come, and moves the clock so that the engine polls it. What the engine made of
// it is then read back from the balloon, a pixel of the shown image, the request's status and the
// calls the speaker recorded. SetUp loads and shows the character first. A script must exist
// before its progress is set, so a Speak whose utterance has begun comes before Say. ReadingTest
// builds on this fixture to follow a long text word by word.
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
    // Reports a word as the voice would, as the half-open range [wordBegin, wordEnd) of offsets
    // into the spoken text, then runs the clock 40 ms so that the engine takes it up. It writes to
    // the last script, so with several utterances the newest is the one that moves.
    void Say(std::size_t wordBegin, std::size_t wordEnd, charfile::MouthShape mouth) {
        voices::SpeechProgress& progress = speaker_->scripts.back()->progress;
        progress.wordBegin = wordBegin;
        progress.wordEnd = wordEnd;
        progress.mouth = mouth;
        Advance(40);
    }
    // A hidden balloon gives a null QString, which compares equal to "", so a check against ""
    // holds both for a hidden balloon and for one with no words yet.
    QString Balloon() {
        const engine::WordBalloon* balloon = DisplayOf(character_).Balloon();
        return balloon->isVisible() ? balloon->ShownText() : QString();
    }
    // Compared with MouthColor of a shape to tell which mouth is drawn over the frame.
    QRgb MouthPixel() { return DisplayOf(character_).ShownImage().pixel(4, 4); }

    ComPtr<IAgentCtlCharacterEx> character_;
};

// The mode is put after the first Speak and before the second, so the first call must carry no
// mode and the second must carry the one put.
TEST_F(SpeechTest, SpeaksTheTextInTheCharactersLanguageAndTheChosenMode) {
    speaker_->modes = {u"{0A1B2C3D-0000-1111-2222-333344445555}"};
    Speak(u"Привет");
    ASSERT_EQ(
        character_->put_TTSModeID(WideString(u"{0A1B2C3D-0000-1111-2222-333344445555}").Get()),
        S_OK);
    Advance(10);
    // The first utterance has to end before the queued second one reaches the speaker; without
    // this there would be one call to look at, not two.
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

    // An empty range stands for no word at the moment, and must not be taken as a return to the
    // start of the text.
    Say(0, 0, charfile::MouthShape::Closed);
    EXPECT_EQ(Balloon(), "Hello") << "a pause between words keeps them";

    // Offsets 12 to 25 cover "<b>friend</b>", 13 characters with the tags. "there" was never
    // reported, yet it shows, since the balloon holds the text up to the end of the current word.
    Say(12, 25, charfile::MouthShape::Round);
    EXPECT_EQ(Balloon(), "Hello there <b>friend</b>") << "plain text, markup and all";
    EXPECT_EQ(MouthPixel(), MouthColor(charfile::MouthShape::Round).rgb());
    EXPECT_EQ(Status(speech), RequestInProgress);

    // Once the voice is finished the request completes within 300 ms, while the balloon stays on
    // its own timer; kLastWordsMs more is enough for it to go.
    speaker_->scripts.back()->progress.finished = true;
    Advance(300);
    EXPECT_EQ(Status(speech), RequestComplete);
    EXPECT_NE(MouthPixel(), MouthColor(charfile::MouthShape::Round).rgb())
        << "no mouth after speech";
    EXPECT_FALSE(Balloon().isEmpty()) << "the balloon lingers a moment";
    Advance(engine::BalloonTimeline::kLastWordsMs);
    EXPECT_EQ(Balloon(), "");
}

// What a screen reader reads of the character: its window, a window named as the character, and
// the balloon, a notification whose name and text are the words on show, none once it hides.
TEST_F(SpeechTest, ScreenReadersReadTheCharactersWindowAndTheWordsOnShow) {
    engine::CharacterDisplay& display = DisplayOf(character_);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(display.Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), display.Window()->windowTitle());
    EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());

    const ComPtr<IAgentCtlRequest> speech = Speak(u"Hello there friend");
    // Asked for once and kept, so the later reads show that the same interface follows the words
    // as they change and after the balloon hides.
    QAccessibleInterface* balloon = QAccessible::queryAccessibleInterface(display.Balloon());
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(balloon->textInterface(), nullptr);
    EXPECT_EQ(balloon->role(), QAccessible::Notification);
    // Reads the whole text and checks on the way that the accessible name says the same, so the
    // two can't drift apart at any step below.
    const auto read = [&] {
        QAccessibleTextInterface* text = balloon->textInterface();
        const QString whole = text->text(0, text->characterCount());
        EXPECT_EQ(balloon->text(QAccessible::Name), whole);
        return whole;
    };
    EXPECT_EQ(read(), "");
    Say(0, 5, charfile::MouthShape::Open);
    EXPECT_EQ(read(), "Hello");
    // The end offset is exclusive: 1 to 3 of "Hello" is "el".
    EXPECT_EQ(balloon->textInterface()->text(1, 3), "el");
    Say(6, 11, charfile::MouthShape::Open);
    EXPECT_EQ(read(), "Hello there");

    speaker_->scripts.back()->progress.finished = true;
    Advance(300 + engine::BalloonTimeline::kLastWordsMs);
    EXPECT_FALSE(display.Balloon()->isVisible());
    EXPECT_EQ(read(), "");
}

// 120 words spoken at a pace, polled as the engine polls speech; what a reader sees of each.
class ReadingTest : public SpeechTest {
protected:
    // A word's half-open range in the text, and the clock time at which it was first reported as
    // spoken, -1 until then.
    struct Word {
        std::size_t begin;
        std::size_t end;
        QString token;
        std::int64_t spokenMs = -1;
    };
    // The balloon's lines at one moment, counted in ms from the start of the speech; no lines when
    // it is hidden or empty.
    struct Seen {
        std::int64_t atMs;
        QStringList lines;
    };

    // Speaks the words one every `paceMs` and records the balloon every 20 ms until it goes;
    // the speech ends a pace after the last word.
    std::vector<Seen> SpeakAtPace(std::int64_t paceMs) {
        std::u16string text;
        // Gives "word0 word1 ... word119 ": word0 is at 0 to 5, word1 at 6 to 11, word10 at 60 to
        // 66. The numbers make the tokens unique, so a token found in the balloon names one word.
        for (int i = 0; i < 120; ++i) {
            const std::u16string token = u"word" + Utf8ToUtf16(std::to_string(i));
            words_.push_back(
                {text.size(), text.size() + token.size(), QString::fromStdU16String(token)});
            text += token + u" ";
        }
        Speak(text);
        std::vector<Seen> seen;
        // The ten seconds past the last word leave time for the balloon to go. At 300 ms a word
        // the speech finishes at 36000 ms and the recording runs to 46000.
        for (std::int64_t at = 0; at < 120 * paceMs + 10000; at += 20) {
            voices::SpeechProgress& progress = speaker_->scripts.back()->progress;
            const std::size_t current = static_cast<std::size_t>(at / paceMs);
            if (current < words_.size()) {
                progress.wordBegin = words_[current].begin;
                progress.wordEnd = words_[current].end;
                // A word stays current for several polls, 15 of them at 300 ms a word; the first
                // is the one that counts as its time.
                if (words_[current].spokenMs < 0) {
                    words_[current].spokenMs = at;
                }
            } else {
                progress.finished = true;
            }
            Advance(20);
            // Stamped with the time after the clock moved, so a word reported at 300 can first be
            // seen in the record of 320.
            seen.push_back({at + 20, Balloon().split(u'\n', Qt::SkipEmptyParts)});
        }
        return seen;
    }
    // Compares whole tokens rather than searching the line, as "word1" is also the start of
    // "word10".
    static bool Shows(const Seen& seen, const QString& token) {
        for (const QString& line : seen.lines) {
            if (line.split(u' ').contains(token)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Word> words_;
};

TEST_F(ReadingTest, EveryWordStaysLongEnoughToBeReadAndTheLastLinger) {
    for (const std::int64_t paceMs : {300, 120}) {
        // SpeakAtPace appends to words_, so the words of the first pace, with their times, would
        // otherwise be taken for those of the second.
        words_.clear();
        const std::vector<Seen> seen = SpeakAtPace(paceMs);
        for (const Word& word : words_) {
            for (const Seen& at : seen) {
                const std::int64_t since = at.atMs - word.spokenMs;
                // A record at the very time a word is spoken was taken before that word was
                // reported, so 0 still counts as before.
                if (since <= 0) {
                    EXPECT_FALSE(Shows(at, word.token))
                        << word.token.toStdString() << " before it is spoken";
                } else if (since <= engine::BalloonTimeline::kWordMs) {
                    ASSERT_TRUE(Shows(at, word.token))
                        << word.token.toStdString() << " gone " << since
                        << " ms after it was spoken, at " << paceMs << " ms a word";
                }
            }
        }
        const std::int64_t lastSpokenMs = words_.back().spokenMs;
        std::int64_t lastShownMs = 0;
        for (const Seen& at : seen) {
            if (Shows(at, words_.back().token)) {
                lastShownMs = at.atMs;
            }
            // Slow speech must fit in the usual lines; at a quicker pace the balloon may grow up
            // to kMostLines to keep words long enough.
            EXPECT_LE(at.lines.size(), paceMs >= 300 ? engine::WordBalloon::kLines
                                                     : engine::WordBalloon::kMostLines);
        }
        EXPECT_GE(lastShownMs - lastSpokenMs, 2000) << paceMs << " ms a word";
        EXPECT_TRUE(seen.back().lines.isEmpty()) << "the balloon goes in the end";
    }
}

TEST_F(ReadingTest, TheBalloonScrollsALineAtATime) {
    const std::vector<Seen> seen = SpeakAtPace(300);
    int scrolls = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const QStringList& before = seen[i - 1].lines;
        const QStringList& after = seen[i].lines;
        // No scroll to judge: there was no second line to move up, the balloon has gone, or the
        // top line is the same.
        if (before.size() < 2 || after.isEmpty() || after.front() == before.front()) {
            continue;
        }
        if (after.size() == 1 && !before.contains(after.front())) {
            continue; // the last lines as the balloon goes
        }
        ++scrolls;
        EXPECT_EQ(after.front(), before[1]) << "the second line moves up to the top";
    }
    // Guards against a pass in which the loop found no scrolls to check.
    EXPECT_GT(scrolls, 10);
}

TEST_F(SpeechTest, AMebibyteWithNoSpaceShowsTheLinesItHasReached) {
    std::u16string text(1 << 20, u'x');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The running alphabet makes the place in the text tell: it ends in "tuv", so lines that
        // stop short or drop a letter between them don't match its end, as they would in a run of
        // one letter.
        text[i] = static_cast<char16_t>(u'a' + i % 26);
    }
    Speak(text);
    Say(0, text.size(), charfile::MouthShape::Open);
    const QStringList lines = Balloon().split(u'\n');
    EXPECT_LE(lines.size(), engine::WordBalloon::kMostLines);
    EXPECT_TRUE(QString::fromStdU16String(text).endsWith(lines.join(QString())))
        << "the end of the one long word, broken into lines";
}

// Each request to speak keeps its own text until it is spoken: past a bound on all of them
// together, speaking more is refused with a message, and room comes back as speech ends.
TEST_F(SpeechTest, QueuedSpeechHoldsAtMostTheLimitOfText) {
    const std::size_t limit = engine::RequestQueue::kSpeechTextLimit;
    const std::u16string half(limit / 2, u'a');
    // Hands back the result instead of expecting S_OK as Speak does, since refusals are part of
    // this test.
    const auto speak = [&](const std::u16string& text, ComPtr<IAgentCtlRequest>& request) {
        return character_->Speak(OleVariant(WideString(text)).Raw(),
                                 OleVariant(WideString(u"")).Raw(), request.Put());
    };
    ComPtr<IAgentCtlRequest> first, second, third, tooLong;
    ASSERT_EQ(speak(half, first), S_OK);
    ASSERT_EQ(speak(half, second), S_OK);
    // The two halves fill the limit, so a single letter more is refused for now. A text that is
    // longer than the limit by itself could never fit, and gets a different error.
    EXPECT_EQ(speak(u"a", third), E_OUTOFMEMORY);
    EXPECT_THAT(Utf16ToUtf8(LastError()), testing::HasSubstr("has not finished speaking"));
    EXPECT_EQ(speak(std::u16string(limit + 1, u'a'), tooLong), E_INVALIDARG);
    EXPECT_THAT(Utf16ToUtf8(LastError()), testing::HasSubstr("too long to speak"));
    EXPECT_EQ(speaker_->calls.size(), 1u) << "only the text being spoken is synthesized";

    ASSERT_EQ(StopRequest(character_, second), S_OK);
    EXPECT_EQ(speak(half, third), S_OK) << "a stopped request gives its room back";
    speaker_->scripts.back()->progress.finished = true;
    Advance(2000);
    EXPECT_EQ(Status(first), RequestComplete);
    EXPECT_EQ(speak(half, second), S_OK) << "so does speech that has been spoken";
}

TEST_F(SpeechTest, BalloonStaysOnScreenBesideTheCharacter) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint character;
        bool above;
    };
    // At the top left there is no room above, so the balloon goes below. The last point is off the
    // screen but within the range of SHORT; there the balloon must still be on screen, and its
    // side isn't checked.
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
        // Ends this utterance so that the next place's move and speech don't wait behind it.
        speaker_->scripts.back()->progress.finished = true;
        Advance(100);
    }
}

TEST_F(SpeechTest, StopSilencesTheUtteranceAtOnce) {
    const ComPtr<IAgentCtlRequest> speech = Speak(u"Hello there");
    const ComPtr<IAgentCtlRequest> next = Play(character_, u"Nod");
    Say(0, 5, charfile::MouthShape::Wide);
    // The clock doesn't move between the stop and the checks, so the voice, the status and the
    // balloon must all have changed within the call; the last words don't linger here. The queued
    // gesture starts with the next 20 ms.
    ASSERT_EQ(StopRequest(character_, speech), S_OK);
    EXPECT_TRUE(speaker_->scripts.back()->stopped);
    EXPECT_EQ(Status(speech), RequestInterrupted);
    EXPECT_EQ(Balloon(), "");
    Advance(20);
    EXPECT_EQ(ShownAnimation(character_), "Nod");
}

TEST_F(SpeechTest, UnloadSilencesTheUtterance) {
    Speak(u"Hello there");
    // Lets the utterance get under way. Its script stays in speaker_ after the character is
    // unloaded, so it can still be asked whether it was stopped.
    Advance(40);
    character_ = nullptr;
    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    EXPECT_TRUE(speaker_->scripts.back()->stopped);
}

TEST_F(SpeechTest, WithoutASpeakerTheTextShowsForAsLongAsReadingItTakes) {
    // The character and control from SetUp are let go before the speaker is taken out of the
    // services, and the character is loaded and shown anew without one.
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
    // Stands at 200 ms before the end of the reading time, with all the words out and the request
    // still going; the next 400 ms pass that end by 200.
    Advance(reading - 400);
    EXPECT_EQ(Balloon(), "Один два три");
    EXPECT_EQ(Status(speech), RequestInProgress);
    Advance(400);
    EXPECT_EQ(Status(speech), RequestComplete);
}

// An object, even a null one, is refused by its type before anything reaches the speaker, and the
// refusal leaves a description.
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
