// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SystemSpeaker.h"

#include "voices/ModeGuid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace voices {
namespace {

// Plays short texts through the system speaker with real synthesis, and checks separately which
// voice is picked for a mode and a language. Speak returns an utterance, Listen polls it on a
// simulated clock, and what the polls report is gathered here: the distinct word ranges in order,
// the mouth shapes seen, and whether the end was reached. The voice choice tests need no sound:
// they hand a catalog, an optional mode and a language to ChooseVoice and compare the result. The
// installed espeak-ng and flite voices are a precondition, as several expectations name them.
struct Heard {
    bool finished = false;
    std::vector<std::pair<std::size_t, std::size_t>> words;
    std::set<charfile::MouthShape> mouths;
};

// Polls on a clock of its own, 20 ms a step, resting a little between steps so that the
// synthesis thread can keep ahead; gives up after a minute of real time (a hang).
Heard Listen(Utterance& utterance, std::int64_t startMs) {
    Heard heard;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Two clocks run here: now is the time the utterance is told, and steady_clock only bounds the
    // wait. With 20 ms told for about 1 ms slept, speech is followed faster than it would sound.
    for (std::int64_t now = startMs; std::chrono::steady_clock::now() < giveUp; now += 20) {
        const SpeechProgress p = utterance.Poll(now);
        if (p.finished) {
            heard.finished = true;
            // The finishing poll must carry an empty range, and the loop ends before its mouth
            // shape is recorded.
            EXPECT_EQ(p.wordBegin, p.wordEnd) << "no word after the last";
            break;
        }
        heard.mouths.insert(p.mouth);
        const std::pair<std::size_t, std::size_t> word{p.wordBegin, p.wordEnd};
        // An empty range means no word is being said. A word lasts for many polls, so only a
        // change is kept: {0,6}, {0,6}, {8,11} is recorded as two words.
        if (word.first != word.second && (heard.words.empty() || heard.words.back() != word)) {
            heard.words.push_back(word);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return heard;
}

TEST(SystemSpeaker, KnowsTheInstalledModesOnly) {
    const auto speaker = CreateSystemSpeaker();
    for (const VoiceMode& mode : VoiceCatalog::Installed()->Modes()) {
        EXPECT_TRUE(speaker->HasMode(mode.id)) << mode.name;
    }
    EXPECT_FALSE(speaker->HasMode(GUID_NULL));
    // This GUID is well formed but belongs to no listed voice, so the answer has to come from a
    // lookup and not from a test for null.
    EXPECT_FALSE(speaker->HasMode(ModeGuid("espeak-ng", "no/such")));
}

TEST(SystemSpeaker, ChoosesTheModesVoiceOrOneForTheLanguage) {
    const auto& catalog = *VoiceCatalog::Installed();
    const GUID slt = ModeGuid("flite", "slt");
    struct Case {
        const char* name;
        std::optional<GUID> mode;
        std::string engine;
        std::string voiceId;
        std::string languageTag;
    };
    // Every row asks for Russian. An installed mode wins over that and brings its own tag, en-US;
    // an unknown mode is treated like none, and the language then leads to espeak-ng with an empty
    // voiceId.
    const std::vector<Case> cases{
        {"a mode", slt, "flite", "slt", "en-US"},
        {"no mode", std::nullopt, "espeak-ng", "", "ru"},
        {"a mode not installed", GUID_NULL, "espeak-ng", "", "ru"},
    };
    for (const Case& c : cases) {
        const VoiceChoice choice = ChooseVoice(catalog, c.mode, "ru");
        EXPECT_EQ(choice.engine, c.engine) << c.name;
        EXPECT_EQ(choice.voiceId, c.voiceId) << c.name;
        EXPECT_EQ(choice.languageTag, c.languageTag) << c.name;
    }
}

TEST(SystemSpeaker, EnglishWithNoModeGetsTheBestUnderstoodInstalledVoice) {
    const auto mode = [](const char* engine, const char* voice) {
        return VoiceMode{ModeGuid(engine, voice), engine, voice, voice, "en-US"};
    };
    const VoiceMode rms = mode("flite", "rms");
    const VoiceMode festival = mode("festival", "cmu_us_slt_arctic_hts");
    const VoiceMode slt = mode("flite", "slt");
    const VoiceMode kal = mode("flite", "kal");
    struct Case {
        const char* name;
        std::vector<VoiceMode> installed;
        std::string language;
        std::string engine;
        std::string voiceId;
    };
    // The first row lists rms last, so the preference decides and not the catalog's order. "EN_gb"
    // counts as English despite its case and underscore, while "eno" must not match by its first
    // two letters. kal is not among the preferred voices, so alone it gives way to espeak-ng.
    const std::vector<Case> cases{
        {"flite's rms first", {kal, slt, festival, rms}, "en-US", "flite", "rms"},
        {"then Festival's HTS voice",
         {kal, slt, festival},
         "en",
         "festival",
         "cmu_us_slt_arctic_hts"},
        {"then flite's slt", {kal, slt}, "EN_gb", "flite", "slt"},
        {"none of them: espeak-ng's English", {kal}, "en-US", "espeak-ng", ""},
        {"not English", {festival, rms}, "ru", "espeak-ng", ""},
        {"a language that only begins with en", {festival, rms}, "eno", "espeak-ng", ""},
    };
    for (const Case& c : cases) {
        const VoiceChoice choice = ChooseVoice(VoiceCatalog(c.installed), std::nullopt, c.language);
        EXPECT_EQ(choice.engine, c.engine) << c.name;
        EXPECT_EQ(choice.voiceId, c.voiceId) << c.name;
        // The tag comes back just as it was asked for: "EN_gb" stays so, although slt itself is
        // tagged en-US.
        EXPECT_EQ(choice.languageTag, c.language) << c.name;
    }
    EXPECT_EQ(ChooseVoice(*VoiceCatalog::Installed(), std::nullopt, "en-US").voiceId, "rms");
}

TEST(SystemSpeaker, SpeaksWordByWordWithAMovingMouth) {
    struct Case {
        const char* name;
        std::optional<GUID> mode;
        std::string language;
        std::u16string text;
        std::vector<std::pair<std::size_t, std::size_t>> words;
    };
    // Ranges are half-open offsets in UTF-16 units, without punctuation: the comma at 6 and the
    // blank at 7 belong to no word, so the second Russian word starts at 8.
    const std::vector<Case> cases{
        {"Russian", std::nullopt, "ru", u"Привет, как дела?", {{0, 6}, {8, 11}, {12, 16}}},
        {"flite",
         ModeGuid("flite", "kal"),
         "en",
         u"Good day to you.",
         {{0, 4}, {5, 8}, {9, 11}, {12, 15}}},
    };
    const auto speaker = CreateSystemSpeaker();
    for (const Case& c : cases) {
        const auto utterance = speaker->Speak(c.text, c.mode, c.language, 1000);
        const Heard heard = Listen(*utterance, 1000);
        EXPECT_TRUE(heard.finished) << c.name;
        EXPECT_EQ(heard.words, c.words) << c.name;
        EXPECT_TRUE(heard.mouths.count(charfile::MouthShape::Closed)) << c.name;
        // Closed is one of the three, so at least two other shapes must have been seen.
        EXPECT_GE(heard.mouths.size(), 3u) << c.name << ": the mouth follows the sound";
    }
}

TEST(SystemSpeaker, StopSilencesAtOnceAndTheNextTextIsSpoken) {
    const auto speaker = CreateSystemSpeaker();
    std::u16string longText;
    // 200 repeats of 27 units make 5400, far more than can be spoken before Stop is called.
    for (int i = 0; i < 200; ++i) {
        longText += u"Говорю и говорю без конца. ";
    }
    const auto first = speaker->Speak(longText, std::nullopt, "ru", 0);
    SpeechProgress p;
    // wordEnd above 0 shows that a word was reached. The bound of 600,000 ms allows 30,000 polls,
    // so a silent engine ends the loop and fails the assertion below.
    for (std::int64_t now = 0; p.wordEnd == 0 && now < 600'000; now += 20) {
        p = first->Poll(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(p.wordEnd, 0u) << "it began to speak";
    first->Stop();
    // Time 0 lies at the start of the speech, so only Stop can have finished it, not the clock
    // running past the end.
    EXPECT_TRUE(first->Poll(0).finished);

    // The same speaker is used while the stopped utterance still exists. Exactly one range means
    // that nothing of the long text is heard in the new one.
    const auto next = speaker->Speak(u"Дальше.", std::nullopt, "ru", 0);
    const Heard heard = Listen(*next, 0);
    EXPECT_TRUE(heard.finished);
    EXPECT_EQ(heard.words.size(), 1u);
}

} // namespace
} // namespace voices
