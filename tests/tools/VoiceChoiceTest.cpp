// SPDX-License-Identifier: GPL-3.0-or-later
// The rule by which a person names a voice, over a list laid out as the engines name theirs.
#include "VoiceChoice.h"

#include "text/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using tools::NamedVoice;
using tools::VoicesNamed;

NamedVoice Voice(std::uint8_t id, const std::string& language, const std::string& name) {
    return {GUID{id, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, language, name};
}

const std::vector<NamedVoice> kVoices{
    Voice(1, "en-US", "English, US \u2014 kal (flite)"),
    Voice(2, "en-US", "English, US \u2014 kal16 (flite)"),
    Voice(3, "en-US", "English, US \u2014 slt (flite)"),
    Voice(4, "en-US", "English, US \u2014 cmu_us_slt_arctic_hts (Festival)"),
    Voice(5, "ru", "Russian (espeak-ng)"),
    Voice(6, "en-gb", "English (Great Britain) (espeak-ng)"),
    Voice(7, "en-us", "English (America) (espeak-ng)"),
    Voice(8, "ru", "Russian \u2014 espeak-ng (speech-dispatcher)"),
    Voice(9, "de", "German (espeak-ng)"),
    Voice(10, "de", "German \u2014 espeak-ng (speech-dispatcher)"),
};

std::vector<int> Ids(const std::vector<NamedVoice>& voices) {
    std::vector<int> ids;
    for (const NamedVoice& voice : voices) {
        ids.push_back(static_cast<int>(voice.id.Data1));
    }
    return ids;
}

TEST(VoiceChoice, NamesVoicesByGuidNameLanguageOrShortName) {
    struct Case {
        std::string wanted;
        std::vector<int> named;
        bool ambiguous;
    };
    const std::vector<Case> cases{
        // A GUID, in either letter case; one of no voice, or no GUID at all, names none.
        {FromWide(StringFromGUID(kVoices[4].id)), {5}, false},
        {"{00000009-0000-0000-0000-000000000000}", {9}, false},
        {"{00000042-0000-0000-0000-000000000000}", {}, false},
        {"{kal}", {}, false},
        // A whole name, letter case aside.
        {"russian (ESPEAK-NG)", {5}, false},
        {"English, US \u2014 kal (flite)", {1}, false},
        // A language: written exactly so first, then its narrower tags, the shorter first.
        {"ru", {5, 8}, false},
        {"en_us", {1, 2, 3, 4, 7}, false},
        {"en", {1, 2, 3, 4, 6, 7}, false},
        // A short name: one voice's is that voice; kal is not kal16, slt not Festival's.
        {"kal", {1}, false},
        {"KAL16", {2}, false},
        {"slt", {3}, false},
        {"cmu_us_slt_arctic_hts", {4}, false},
        {"English (America)", {7}, false},
        // Several voices' is none of them.
        {"Russian", {5, 8}, true},
        {"espeak-ng", {8, 10}, true},
        {"English, US", {1, 2, 3, 4}, true},
        // Not a part of a name, nor the engine's.
        {"flite", {}, false},
        {"ka", {}, false},
        {"US \u2014 kal", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const tools::VoicesFound found = VoicesNamed(kVoices, c.wanted);
        EXPECT_EQ(Ids(found.voices), c.named);
        EXPECT_EQ(found.ambiguous, c.ambiguous);
    }
}

TEST(VoiceChoice, AnAmbiguousShortNameSaysEveryCandidateByItsWholeName) {
    const tools::VoicesFound found = VoicesNamed(kVoices, "german");
    ASSERT_TRUE(found.ambiguous);
    const std::string said = tools::AmbiguousName("german", found.voices);
    EXPECT_THAT(said, testing::HasSubstr("\"german\""));
    EXPECT_THAT(said, testing::HasSubstr("\"German (espeak-ng)\""));
    EXPECT_THAT(said, testing::HasSubstr("\"German \u2014 espeak-ng (speech-dispatcher)\""));
}

} // namespace
