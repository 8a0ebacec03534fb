// SPDX-License-Identifier: GPL-3.0-or-later
// What speech-dispatcher is given and what it shows: the user's text never becomes markup, each
// word has its mark, and the words and the mouth follow the marks or the pace of speech.
#include "speechd/MarkedText.h"
#include "speechd/SpokenTimeline.h"

#include <gtest/gtest.h>

namespace voices {
namespace {

// Checks the way from a text to marked SSML and back from marks to the word being said. MarkWords
// puts a numbered mark before each word and records the word's range; MarkedWord turns a mark's
// name back into an index of that list. ProgressAt takes such ranges, the events received and a
// time, and gives the current word and the mouth. Events and times are written by hand here, so no
// speech service takes part.
TEST(MarkedText, EachWordHasItsMarkAndTheTextStaysText) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string ssml;
        // Half-open ranges in UTF-16 units of the original text, not of the escaped one: "<audio"
        // is 0 to 6 although it is written with "&lt;". Two spaces after "Hello" put the next word
        // at 7.
        std::vector<std::pair<std::size_t, std::size_t>> words;
    };
    // Runs of white space become one space after each word. An entity typed by the user is escaped
    // again, "&amp;" to "&amp;amp;", so that it is spoken as typed.
    const std::vector<Case> cases{
        {"words",
         u"Hello  there",
         "<speak><mark name=\"0\"/>Hello <mark name=\"1\"/>there </speak>",
         {{0, 5}, {7, 12}}},
        {"markup",
         u"<audio src='x.wav'/>&amp;",
         "<speak><mark name=\"0\"/>&lt;audio <mark name=\"1\"/>src=&apos;x.wav&apos;/&gt;&amp;amp; "
         "</speak>",
         {{0, 6}, {7, 25}}},
        {"a mark of the user's",
         u"<mark name=\"0\"/>",
         "<speak><mark name=\"0\"/>&lt;mark <mark name=\"1\"/>name=&quot;0&quot;/&gt; </speak>",
         {{0, 5}, {6, 16}}},
        {"Cyrillic and controls",
         u"Привет\n\tмир\0",
         "<speak><mark name=\"0\"/>Привет <mark name=\"1\"/>мир </speak>",
         {{0, 6}, {8, 11}}},
        {"nothing", u" \n ", "<speak></speak>", {}},
    };
    for (const Case& c : cases) {
        const MarkedText marked = MarkWords(c.text);
        EXPECT_EQ(marked.ssml, c.ssml) << c.name;
        EXPECT_EQ(marked.words, c.words) << c.name;
    }
}

TEST(MarkedText, OnlyOurMarksNameWords) {
    const MarkedText marked = MarkWords(u"one two");
    EXPECT_EQ(MarkedWord(marked, "1"), 1u);
    // There are two words, so "2" is just out of range. A number must fill the whole name, and the
    // last one is 2^64, which must be refused and not wrap round to 0, the first word.
    for (const char* name : {"2", "", "-1", "1x", "x", "01a", "18446744073709551616"}) {
        EXPECT_FALSE(MarkedWord(marked, name)) << name;
    }
}

TEST(SpokenTimeline, WordsAndMouthFollowMarksOrThePaceOfSpeech) {
    // "Hello there, friend"
    const std::vector<std::pair<std::size_t, std::size_t>> words{{0, 5}, {6, 12}, {13, 19}};
    struct Case {
        const char* name;
        DispatcherEvents events;
        std::int64_t now;
        bool finished;
        bool waiting;
        std::size_t wordBegin;
        bool mouthOpen;
    };
    // Speech begins at 1000 ms; words 0, 1 and 2 are reached at 1000, 1600 and 2300 ms, and the
    // end has not been reported.
    const DispatcherEvents marked{1000, {{0, 1000}, {1, 1600}, {2, 2300}}, false};
    // A word stays current until the next one begins, though the mouth closes sooner: at 2250 the
    // word from 6 is still shown with the mouth shut, as mark 2 comes only at 2300. Without marks
    // the times are estimated from the start: at 420 ms the first word is over, and by 500 ms the
    // second has begun.
    const std::vector<Case> cases{
        {"not begun", {}, 5000, false, true, 0, false},
        {"over", {1000, {}, true}, 1100, true, false, 0, false},
        {"a mark reached", marked, 1700, false, false, 6, true},
        {"between a word's end and the next mark", marked, 2250, false, false, 6, false},
        {"the next mark not reached yet", marked, 1200, false, false, 0, true},
        {"the last word said", marked, 9000, false, false, 13, false},
        {"no marks: the first word at once", {1000, {}, false}, 1100, false, false, 0, true},
        {"no marks: the second word by its time", {1000, {}, false}, 1500, false, false, 6, true},
        {"no marks: between words", {1000, {}, false}, 1420, false, false, 0, false},
        {"no marks: after the words", {1000, {}, false}, 9000, false, false, 13, false},
    };
    for (const Case& c : cases) {
        const SpeechProgress p = ProgressAt(words, c.events, c.now);
        EXPECT_EQ(p.finished, c.finished) << c.name;
        EXPECT_EQ(p.waiting, c.waiting) << c.name;
        // A word is compared only while speech is going on; the 0 in the first two rows is not
        // checked.
        if (!c.finished && !c.waiting) {
            EXPECT_EQ(p.wordBegin, c.wordBegin) << c.name;
            EXPECT_GT(p.wordEnd, p.wordBegin) << c.name;
        }
        // Any shape but Closed counts as open, and this is checked before and after speech too.
        EXPECT_EQ(p.mouth != charfile::MouthShape::Closed, c.mouthOpen) << c.name;
    }
}

} // namespace
} // namespace voices
