// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingSink.h"
#include "voices/SynthesisWorker.h"
#include "voices/SynthesizeToPcm.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace voices {
namespace {

// Festival's HTS voice, which scripts/setup installs.
const VoiceChoice kFestival{"festival", "cmu_us_slt_arctic_hts", "en-US"};

// A result without sound may have a rate of 0, which gives 0 here and avoids a division by zero.
double Seconds(const Pcm& pcm) {
    return pcm.sampleRate ? static_cast<double>(pcm.samples.size()) / pcm.sampleRate : 0;
}

// Root mean square, as a measure of loudness. Each sample is widened before it is squared and the
// sum is a double, since a few loud squares would already overflow an int. No samples give 0.
double Rms(const Pcm& pcm) {
    double sum = 0;
    for (const std::int16_t s : pcm.samples) {
        sum += static_cast<double>(s) * s;
    }
    return pcm.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.samples.size()));
}

std::vector<std::size_t> WordBegins(const Pcm& pcm) {
    std::vector<std::size_t> begins;
    for (const WordMark& w : pcm.words) {
        begins.push_back(w.begin);
    }
    return begins;
}

// wordBegins are offsets in UTF-16 units of the text, not bytes: in the first Russian sentence the
// second word starts at 8, after six letters, a comma and a space.
struct SentenceCase {
    const char* name;
    VoiceChoice voice;
    std::u16string text;
    std::vector<std::size_t> wordBegins;
};

TEST(Synthesis, SpeaksASentenceAloudWordByWord) {
    const std::vector<SentenceCase> cases{
        {"Russian by language", {"espeak-ng", "", "ru"}, u"Привет, как твои дела?", {0, 8, 12, 17}},
        {"Russian by voice", {"espeak-ng", "zle/ru", "ru"}, u"Добрый вечер, друзья.", {0, 7, 14}},
        {"English by language",
         {"espeak-ng", "", "en-US"},
         u"Hello there, my good friend.",
         {0, 6, 13, 16, 21}},
        {"flite kal",
         {"flite", "kal", "en-US"},
         u"Hello there, my good friend.",
         {0, 6, 13, 16, 21}},
        {"flite slt", {"flite", "slt", "en-US"}, u"Good morning to you.", {0, 5, 13, 16}},
        {"Festival", kFestival, u"Hello there, my good friend.", {0, 6, 13, 16, 21}},
    };
    for (const SentenceCase& c : cases) {
        const Pcm pcm = SynthesizeToPcm(c.text, c.voice);
        // The length and loudness bounds are wide on purpose: they tell speech from silence or a
        // runaway, and leave room for voices of different pace.
        EXPECT_GE(Seconds(pcm), 0.5) << c.name;
        EXPECT_LE(Seconds(pcm), 5.0) << c.name;
        EXPECT_GT(Rms(pcm), 500) << c.name;
        EXPECT_EQ(WordBegins(pcm), c.wordBegins) << c.name;
        for (std::size_t i = 0; i < pcm.words.size(); ++i) {
            const WordMark& w = pcm.words[i];
            EXPECT_LT(w.begin, w.end) << c.name;
            EXPECT_LE(w.end, c.text.size()) << c.name;
            // A mark may stand at the very end of the sound but not beyond it, and two
            // neighbouring words may share a position, though a later word never comes before an
            // earlier one.
            EXPECT_LE(w.sample, static_cast<std::int64_t>(pcm.samples.size())) << c.name;
            if (i > 0) {
                EXPECT_GE(w.sample, pcm.words[i - 1].sample) << c.name << " word " << i;
            }
        }
    }
}

TEST(Synthesis, SpeechStartsAtOnceOnEveryEngine) {
    // As long as espeak-ng's own lead, at most: flite's and Festival's voices begin with a pause.
    const std::u16string text = u"The birch canoe slid on the smooth planks. Glue it down.";
    for (const VoiceChoice& voice :
         {VoiceChoice{"espeak-ng", "", "en"}, VoiceChoice{"flite", "slt", "en"},
          VoiceChoice{"flite", "kal", "en"}, kFestival}) {
        const Pcm pcm = SynthesizeToPcm(text, voice);
        ASSERT_FALSE(pcm.samples.empty()) << voice.voiceId;
        // The first sample that is clearly loud counts as the start of speech. If there is none,
        // the search gives the end, the lead becomes the whole length, and the check below fails
        // for anything but a tiny sound.
        const auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(),
                                        [](std::int16_t s) { return std::abs(s) >= 1000; });
        const double leadSeconds =
            static_cast<double>(first - pcm.samples.begin()) / pcm.sampleRate;
        EXPECT_LT(leadSeconds, 0.03) << voice.engine << " " << voice.voiceId;
        ASSERT_FALSE(pcm.words.empty());
        // The marks must agree with the early sound: if a leading pause were dropped but the marks
        // left where they were, the first word would be shown late.
        EXPECT_LT(static_cast<double>(pcm.words[0].sample) / pcm.sampleRate, 0.03)
            << voice.engine << " " << voice.voiceId << ": the first word is placed with it";
        // The mark must be an offset into the whole text, here 43. A mark counted from the start
        // of its own piece would be 0 and would not match.
        EXPECT_TRUE(std::any_of(pcm.words.begin(), pcm.words.end(),
                                [&](const WordMark& w) { return w.begin == text.find(u"Glue"); }))
            << voice.engine << " " << voice.voiceId << ": the second piece's words are marked";
    }
}

TEST(Synthesis, WordsOfLaterPiecesFollowOnInTime) {
    const std::u16string text = u"First sentence here. Second one there! And a third?";
    const Pcm pcm = SynthesizeToPcm(text, {"espeak-ng", "", "en"});
    // An assertion and not an expectation, because the lines below index words 2 and 3. The
    // offsets run on across pieces: the second sentence starts at 21 and the third at 39.
    ASSERT_EQ(WordBegins(pcm), (std::vector<std::size_t>{0, 6, 15, 21, 28, 32, 39, 43, 45}));
    // The second piece's first word starts after the first piece's sound.
    EXPECT_GT(pcm.words[3].sample, pcm.words[2].sample + pcm.sampleRate / 10);
}

TEST(Synthesis, MarkupIsSpokenAsPlainText) {
    struct Case {
        const char* name;
        VoiceChoice voice;
        std::u16string markup;
    };
    const std::vector<Case> cases{
        {"audio element", {"espeak-ng", "", "en"}, u"Say <audio src='x.wav'/> now"},
        {"a long pause", {"espeak-ng", "", "en"}, u"Say <break time='9s'/> now"},
        {"phoneme brackets", {"espeak-ng", "", "en"}, u"Say [[h@l'oU]] now"},
        {"flite markup", {"flite", "kal", "en"}, u"Say <break time='9s'/> now"},
        {"Festival markup", kFestival, u"Say <break time='9s'/> now"},
        {"Festival's Scheme", kFestival, u"Say \") (voice_kal_diphone) (\" now"},
    };
    for (const Case& c : cases) {
        // The same two words without markup are the measure: markup that was swallowed or obeyed
        // silently would add too little to their length.
        const Pcm plain = SynthesizeToPcm(u"Say now", c.voice);
        const Pcm marked = SynthesizeToPcm(c.markup, c.voice);
        EXPECT_GT(Seconds(marked), Seconds(plain) + 0.3) << c.name << ": the markup is read";
        // The limit lies below the nine seconds that the break elements ask for, so an obeyed
        // pause fails whatever else is spoken.
        EXPECT_LT(Seconds(marked), 8.0) << c.name << ": no pause was obeyed";
        const auto begins = WordBegins(marked);
        // Offset 4 is where the markup begins and the closing "now" stands at the size minus 3, so
        // both bounds leave out the plain words and only a word inside the markup counts.
        EXPECT_TRUE(std::any_of(begins.begin(), begins.end(),
                                [&](std::size_t b) { return b > 4 && b < c.markup.size() - 4; }))
            << c.name << ": words inside the markup";
    }
}

TEST(Synthesis, NothingToSayGivesNoSound) {
    // The last text is a single NUL character, built by count because a plain literal would end at
    // it and be empty.
    for (const std::u16string& text :
         {std::u16string(), std::u16string(u" \n\t "), std::u16string(1, u'\0')}) {
        const Pcm pcm = SynthesizeToPcm(text, {"espeak-ng", "", "en"});
        EXPECT_TRUE(pcm.samples.empty());
        EXPECT_TRUE(pcm.words.empty());
    }
}

// No sound is demanded of these texts. Each call has to return, and its marks must stay inside the
// text; unlike in the ordinary sentences, a mark may be empty here.
TEST(Synthesis, AnyTextEndsWithWordsInsideIt) {
    using namespace std::literals;
    std::u16string controls;
    // Starts at 0, so the NUL is in the text as well. Each control character is followed by a
    // letter and a space, which gives the engine something to say between them.
    for (char16_t c = 0; c < 0x20; ++c) {
        controls += c;
        controls += u"a ";
    }
    // Lone surrogates have no valid conversion, a pair takes two units for one character, and the
    // thousand letters offer no space to cut at: each could push an offset past the end.
    const std::vector<std::u16string> texts{
        controls,
        u"lone \xD800 high, lone \xDC00 low, pair \U0001F600 end"s,
        std::u16string(1000, u'ж'),
        u"\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 \u4F60\u597D mixed"s,
        u"&amp; &#1234; \\x00 %s %n {0} $(rm -rf /)"s,
    };
    for (const VoiceChoice& voice :
         {VoiceChoice{"espeak-ng", "", "ru"}, VoiceChoice{"flite", "slt", "en"}, kFestival}) {
        for (const std::u16string& text : texts) {
            const Pcm pcm = SynthesizeToPcm(text, voice);
            for (const WordMark& w : pcm.words) {
                EXPECT_LE(w.begin, w.end);
                EXPECT_LE(w.end, text.size());
            }
        }
    }
}

TEST(Synthesis, ATextTooBigForFestivalAtOnceIsSaidInParts) {
    // Each word spelled out: a 400-character piece of them overflows Festival's heap.
    std::u16string spelled;
    // Ten words of 8 characters and 35 of 9 come to 395 characters, so the text has 45 words and
    // stays just under 400.
    for (int i = 0; spelled.size() < 390; ++i) {
        spelled += u"(x_" + QString::number(i).toStdU16String() + u"_q) ";
    }
    const Pcm pcm = SynthesizeToPcm(spelled, kFestival);
    // If the overflowing piece were dropped, there would be neither this many marks nor a minute
    // of sound. Together they show that the parts were really spoken.
    EXPECT_GT(pcm.words.size(), 40u);
    EXPECT_GT(Seconds(pcm), 60);
}

TEST(Synthesis, AnUnknownLanguageSpeaksEnglishAndAnUnknownVoiceNothing) {
    // The fallback applies to languages only: a voice id that is not known gives no sound instead
    // of another voice.
    EXPECT_GT(Seconds(SynthesizeToPcm(u"Hello there", {"espeak-ng", "", "xx-YY"})), 0.3);
    EXPECT_TRUE(SynthesizeToPcm(u"Hello there", {"espeak-ng", "no/such", ""}).samples.empty());
    EXPECT_TRUE(SynthesizeToPcm(u"Hello there", {"festival", "no_such", ""}).samples.empty());
    // The name is also a Scheme expression, yet it has to be treated like any other unknown voice.
    EXPECT_TRUE(SynthesizeToPcm(u"Hello there", {"festival", "(quit)", ""}).samples.empty());
}

TEST(Synthesis, AWholeTextIsCutAtItsLongestSound) {
    // Ten thousand digits read as numbers run for well over the limit.
    const std::u16string digits(10000, u'7');
    const Pcm pcm = SynthesizeToPcm(digits, {"espeak-ng", "", "en"});
    EXPECT_TRUE(pcm.cut);
    // The cut is exact to the sample: the limit in seconds times the rate, not the end of the last
    // whole piece.
    EXPECT_EQ(pcm.samples.size(), static_cast<std::size_t>(kMaxPcmSeconds) * pcm.sampleRate);
    ASSERT_FALSE(pcm.words.empty());
    // Marks are held to the shortened sound too, so none points into what was cut away.
    EXPECT_LE(pcm.words.back().sample, static_cast<std::int64_t>(pcm.samples.size()));

    EXPECT_FALSE(SynthesizeToPcm(u"Short.", {"espeak-ng", "", "en"}).cut);
}

std::u16string LongText() {
    std::u16string text;
    while (text.size() < 5000) {
        text += u"This is a rather long text, read out one sentence after another. ";
    }
    // The loop passes 5000 and this trims to exactly that, so the text may end in the middle of a
    // sentence.
    return text.substr(0, 5000);
}

TEST(Synthesis, ALongTextSoundsBeforeItIsAllSynthesized) {
    const std::u16string text = LongText();
    for (const VoiceChoice& voice :
         {VoiceChoice{"espeak-ng", "", "en"}, VoiceChoice{"flite", "kal", "en"}}) {
        auto sink = std::make_shared<RecordingSink>();
        SynthesisWorker::Instance().Submit({text, voice, sink});
        // The text is synthesized apart from this thread, so the events are complete only after
        // End has come.
        ASSERT_TRUE(sink->WaitForEnd());
        const auto events = sink->Events();
        const auto firstSamples =
            std::find_if(events.begin(), events.end(), [](const SinkEvent& e) {
                return e.kind == SinkEvent::Samples && e.count > 0;
            });
        // The first word that starts beyond character 2500, which stands for the moment when
        // synthesis reached the second half.
        const auto laterHalf = std::find_if(events.begin(), events.end(), [&](const SinkEvent& e) {
            return e.kind == SinkEvent::Word && e.word.begin > text.size() / 2;
        });
        ASSERT_NE(firstSamples, events.end());
        ASSERT_NE(laterHalf, events.end());
        // Events are kept in order of arrival, so comparing the two positions compares when they
        // came.
        EXPECT_LT(firstSamples, laterHalf) << "samples came before the second half was read";
        // Many separate deliveries show that the sound comes in small blocks and is not handed
        // over whole at the end.
        EXPECT_GT(std::count_if(events.begin(), events.end(),
                                [](const SinkEvent& e) { return e.kind == SinkEvent::Samples; }),
                  100);
        EXPECT_EQ(events.back().kind, SinkEvent::End);
    }
}

TEST(Synthesis, ATextFarAheadOfPlaybackDoesNotHoldUpAnother) {
    auto waiting = std::make_shared<RecordingSink>();
    // Set before Submit, as synthesis may start at once. The sink counts what was appended and
    // never lowers it, so from its first sample on it stays ahead for good.
    waiting->AheadAfter(1);
    SynthesisWorker::Instance().Submit({LongText(), {"espeak-ng", "", "en"}, waiting});
    auto quick = std::make_shared<RecordingSink>();
    SynthesisWorker::Instance().Submit({u"A short one.", {"espeak-ng", "", "en"}, quick});
    // This text was submitted second, so its End shows that the held one does not block the
    // worker.
    ASSERT_TRUE(quick->WaitForEnd());

    const auto held = waiting->Events();
    // The held text must be neither finished nor given up: an End here would mean that its
    // remainder was skipped or spoken regardless.
    EXPECT_TRUE(std::none_of(held.begin(), held.end(),
                             [](const SinkEvent& e) { return e.kind == SinkEvent::End; }));
    EXPECT_TRUE(std::none_of(held.begin(), held.end(), [](const SinkEvent& e) {
        return e.kind == SinkEvent::Word && e.word.begin > 400;
    })) << "the waiting text stopped after its first piece";

    // Cancel only sets a flag and wakes nobody, so the wait below succeeds only if the worker
    // notices the flag and calls End. The sink would otherwise stay ahead and the text would never
    // end.
    waiting->Cancel();
    EXPECT_TRUE(waiting->WaitForEnd()) << "a cancelled text ends even while it waits";
}

} // namespace
} // namespace voices
