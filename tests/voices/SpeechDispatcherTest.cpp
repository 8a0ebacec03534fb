// SPDX-License-Identifier: GPL-3.0-or-later
// speech-dispatcher as an engine, on a server of the test's own (with_speech_dispatcher.sh), or,
// with SPEECHD_ADDRESS naming a socket where none listens, with no server to reach.
#include "voices/Engines.h"
#include "voices/ModeGuid.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"
#include "voices/VoiceCatalog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace voices {
namespace {

// What Listen gathered from its polls. wordBegins has one entry for each change of word, not for
// each poll, and finished stays false when the time ran out first.
struct Heard {
    bool finished = false;
    std::vector<std::size_t> wordBegins;
    std::set<charfile::MouthShape> mouths;
    qint64 ms = 0;
};

// Runs the event loop, polling every 10 ms, until the utterance is over or `giveUpMs` passed;
// `stopAfterWord` stops it once that many words were shown.
Heard Listen(Utterance& utterance, int giveUpMs, std::size_t stopAfterWord = 0) {
    Heard heard;
    QElapsedTimer clock;
    clock.start();
    // The callback does nothing, because the loop below finds changes by polling.
    utterance.OnChange([] {});
    while (clock.elapsed() < giveUpMs) {
        const SpeechProgress p = utterance.Poll(clock.elapsed());
        // The poll that reports the end is not recorded, so its mouth and word range never reach
        // the results.
        if (p.finished) {
            heard.finished = true;
            break;
        }
        heard.mouths.insert(p.mouth);
        // An empty range means that no word is shown. A begin equal to the last one recorded is
        // the same word seen by a later poll, so a word that lasts thirty polls is still entered
        // once.
        if (p.wordEnd > p.wordBegin &&
            (heard.wordBegins.empty() || heard.wordBegins.back() != p.wordBegin)) {
            heard.wordBegins.push_back(p.wordBegin);
            // The size is at least 1 here, so the default of 0 never stops the speech. Stop does
            // not leave the loop: polling goes on until the utterance itself reports its end, and
            // words shown after the stop would still be recorded.
            if (heard.wordBegins.size() == stopAfterWord) {
                utterance.Stop();
            }
        }
        // Running an event loop instead of sleeping lets this thread's Qt events be delivered
        // between two polls.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    heard.ms = clock.elapsed();
    return heard;
}

// The first voice of `module` for a language beginning with `language`.
std::optional<GUID> VoiceOf(const std::string& module, const std::string& language) {
    for (const VoiceMode& mode : VoiceCatalog::Whole()->Modes()) {
        // The slash keeps a module whose name merely begins with `module` from matching. The
        // language is compared as a prefix, so "en" also accepts "en-US".
        if (mode.engine == "speech-dispatcher" && mode.voiceId.starts_with(module + "/") &&
            mode.languageTag.starts_with(language)) {
            return mode.id;
        }
    }
    return std::nullopt;
}

const std::u16string kText = u"One two three four.";
// Where each word of kText starts: "One " takes four characters, "two " four more and "three "
// six, which gives 4, 8 and 14.
const std::vector<std::size_t> kWordBegins{0, 4, 8, 14};

class SpeechDispatcher : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps references to argc and argv, so they have to live as long as it
        // does. As statics they are made once, before the suite's first test, and last until the
        // program exits.
        static int argc = 1;
        static char name[] = "voices_dispatcher_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
};

TEST_F(SpeechDispatcher, ListsTheModulesVoicesAfterEveryOtherEngine) {
    const auto& modes = VoiceCatalog::Whole()->Modes();
    const auto first = std::find_if(modes.begin(), modes.end(), [](const VoiceMode& m) {
        return m.engine == "speech-dispatcher";
    });
    ASSERT_NE(first, modes.end()) << "the server was started and listed its voices";
    // Starting from the engine's first mode, everything up to the end must belong to it too. A
    // mode of another engine after that point would fail, which is how the order is checked.
    EXPECT_TRUE(std::all_of(first, modes.end(), [](const VoiceMode& m) {
        return m.engine == "speech-dispatcher" && m.id == ModeGuid(m.engine, m.voiceId);
    }));
    EXPECT_TRUE(VoiceOf("espeak-ng", "en")) << "espeak-ng's module lists English";
    EXPECT_TRUE(CreateSystemSpeaker()->HasMode(first->id));
}

TEST_F(SpeechDispatcher, SpeaksWordByWordFromMarksOrByTime) {
    const auto speaker = CreateSystemSpeaker();
    for (const char* module : {"espeak-ng", "flite"}) {
        const std::optional<GUID> voice = VoiceOf(module, "en");
        ASSERT_TRUE(voice) << module;
        const auto utterance = speaker->Speak(kText, voice, "en", 0);
        const Heard heard = Listen(*utterance, 20000);
        EXPECT_TRUE(heard.finished) << module;
        // The same offsets are expected from both modules, whether the words come from marks or
        // are placed by time.
        EXPECT_EQ(heard.wordBegins, kWordBegins) << module;
        EXPECT_TRUE(heard.mouths.count(charfile::MouthShape::Closed)) << module;
        EXPECT_GE(heard.mouths.size(), 3u) << module << ": the mouth moves with the words";
    }
}

TEST_F(SpeechDispatcher, StopEndsTheSpeechAndTheNextTextIsSpoken) {
    const auto speaker = CreateSystemSpeaker();
    const std::optional<GUID> voice = VoiceOf("espeak-ng", "en");
    ASSERT_TRUE(voice);
    std::u16string longText;
    // Thirty times 34 characters is 1,020, long enough that the speech is still under way when its
    // second word is shown.
    for (int i = 0; i < 30; ++i) {
        longText += u"On and on it goes without an end. ";
    }
    const auto first = speaker->Speak(longText, voice, "en", 0);
    const Heard stopped = Listen(*first, 20000, 2);
    EXPECT_TRUE(stopped.finished);
    // Listen polls on after the stop until the end is reported, so a word shown after it would
    // make this three.
    EXPECT_EQ(stopped.wordBegins.size(), 2u);
    // The same speaker is used again, which shows that a stopped utterance does not keep the next
    // one from being spoken in full.
    const auto next = speaker->Speak(kText, voice, "en", 0);
    EXPECT_EQ(Listen(*next, 20000).wordBegins, kWordBegins);
}

TEST_F(SpeechDispatcher, ItsVoicesCannotBeSynthesizedToSamples) {
    const std::optional<GUID> voice = VoiceOf("espeak-ng", "en");
    ASSERT_TRUE(voice);
    const VoiceChoice choice = ChooseVoice(*VoiceCatalog::Installed(), voice, "en");
    EXPECT_EQ(choice.engine, "speech-dispatcher");
    EXPECT_TRUE(EngineNamed(choice.engine)->SpeaksItself());
    EXPECT_TRUE(SynthesizeToPcm(kText, choice).samples.empty());
}

// The time is bounded well below Listen's own 20,000 ms, so waiting for an absent server until
// Listen gives up would fail.
TEST_F(SpeechDispatcher, UnreachableItListsNothingAndSpeaksNothingQuickly) {
    if (!std::getenv("SPEECHD_ADDRESS")) {
        GTEST_SKIP() << "run with SPEECHD_ADDRESS naming a socket where no server listens";
    }
    const auto& modes = VoiceCatalog::Whole()->Modes();
    EXPECT_TRUE(std::none_of(modes.begin(), modes.end(),
                             [](const VoiceMode& m) { return m.engine == "speech-dispatcher"; }));
    // The catalog lists no voice of this engine here, so the voice is written by hand and given to
    // the engine directly, without a speaker choosing it.
    const auto utterance =
        EngineNamed("speech-dispatcher")->Speak(kText, {"speech-dispatcher", "flite/kal", "en"}, 0);
    const Heard heard = Listen(*utterance, 20000);
    EXPECT_TRUE(heard.finished);
    EXPECT_TRUE(heard.wordBegins.empty());
    EXPECT_LT(heard.ms, 5000) << "a bound on a hang, not a measure";
}

} // namespace
} // namespace voices
