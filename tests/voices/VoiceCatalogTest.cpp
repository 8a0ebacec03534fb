// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/VoiceCatalog.h"

#include "voices/ModeGuid.h"
#include "voices/SynthesizeToPcm.h"
#include "voices/SystemSpeaker.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace voices {
namespace {

// Each engine's voices in one run, the engines in the order they were registered: the order
// and GUIDs of espeak-ng's and flite's voices stay those of earlier releases.
TEST(VoiceCatalog, ListsEspeakVoicesWithRussianThenFliteThenFestival) {
    const auto& modes = VoiceCatalog::Installed()->Modes();
    const auto engineAt = [&](std::size_t i) { return modes[i].engine; };
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Neighbours of the same engine fold into one entry, so an engine whose voices were
        // scattered would appear twice and fail the comparison.
        if (runs.empty() || runs.back() != engineAt(i)) {
            runs.push_back(engineAt(i));
        }
    }
    // speech-dispatcher's, last, where a server runs.
    if (runs.back() == "speech-dispatcher") {
        // Its presence depends on the machine, so it is dropped before comparing and the same
        // expectation holds with or without a server.
        runs.pop_back();
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"espeak-ng", "flite", "festival"}));
    const auto firstFlite = std::find_if(modes.begin(), modes.end(),
                                         [](const VoiceMode& m) { return m.engine == "flite"; });
    ASSERT_NE(firstFlite, modes.end());
    // espeak-ng comes first, so the position of the first flite voice is also the number of voices
    // espeak-ng lists.
    EXPECT_GT(firstFlite - modes.begin(), 100) << "espeak-ng lists over a hundred voices";

    const auto russian = std::find_if(modes.begin(), firstFlite,
                                      [](const VoiceMode& m) { return m.languageTag == "ru"; });
    // The search stopped at the first flite voice, so a Russian voice of another engine cannot
    // satisfy it.
    ASSERT_NE(russian, firstFlite);
    EXPECT_EQ(russian->name, "Russian (espeak-ng)");
    // The GUID must be the one derived from the engine's name and the voice's id, so it can be
    // computed again without the catalog.
    EXPECT_EQ(russian->id, ModeGuid("espeak-ng", russian->voiceId));

    std::vector<std::string> later;
    // speech-dispatcher's voices vary with the server, so the exact list ends before them.
    for (auto it = firstFlite; it != modes.end() && it->engine != "speech-dispatcher"; ++it) {
        later.push_back(it->voiceId);
    }
    EXPECT_EQ(later, (std::vector<std::string>{"kal", "kal16", "awb", "rms", "slt",
                                               "cmu_us_slt_arctic_hts"}));
    EXPECT_EQ(firstFlite->name, "English, US \u2014 kal (flite)");
    // The five flite voices stand at firstFlite + 0 to + 4, which puts Festival's voice at + 5.
    const VoiceMode& festival = *(firstFlite + 5);
    EXPECT_EQ(festival.name, "English, US \u2014 cmu_us_slt_arctic_hts (Festival)");
    EXPECT_EQ(festival.languageTag, "en-US");
}

TEST(VoiceCatalog, ListingWholeAgainKeepsTheCatalogWhenNothingChanged) {
    // Asked for modes it does not know, again and again (a caller's TTSModeID), the speaker
    // lists the engines whole each time: that must not make catalog after catalog.
    const VoiceCatalog* first = VoiceCatalog::Whole().get();
    // Addresses are compared, not contents: an equal catalog in a new object would fail too.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VoiceCatalog::Whole().get(), first);
    }
    EXPECT_EQ(VoiceCatalog::Installed().get(), first);
}

TEST(VoiceCatalog, EveryModeHasItsOwnGuidAndName) {
    std::set<std::string> names;
    std::set<std::u16string> ids;
    for (const VoiceMode& mode : VoiceCatalog::Installed()->Modes()) {
        // insert reports false in second for a duplicate, so each name and GUID is checked against
        // all those before it. GUIDs go in as text, which std::set can order.
        EXPECT_TRUE(names.insert(mode.name).second) << mode.name;
        EXPECT_TRUE(ids.insert(StringFromGUID(mode.id)).second) << mode.name;
        EXPECT_FALSE(mode.name.empty());
        EXPECT_NE(mode.name.back(), ' ');
    }
}

TEST(VoiceCatalog, RepeatedNamesSayWhichVoiceTheyAre) {
    const VoiceCatalog catalog({
        {ModeGuid("espeak-ng", "a/yue"), "espeak-ng", "a/yue", "Cantonese (espeak-ng)", "yue"},
        {ModeGuid("espeak-ng", "b/yue"), "espeak-ng", "b/yue", "Cantonese (espeak-ng)", "yue"},
        {ModeGuid("espeak-ng", "zle/ru"), "espeak-ng", "zle/ru", "Russian (espeak-ng)", "ru"},
    });
    // Both of the equal names get their voice id in brackets, not just the second, while the name
    // that occurs once stays as it was given.
    EXPECT_EQ(catalog.Modes()[0].name, "Cantonese (espeak-ng) [a/yue]");
    EXPECT_EQ(catalog.Modes()[1].name, "Cantonese (espeak-ng) [b/yue]");
    EXPECT_EQ(catalog.Modes()[2].name, "Russian (espeak-ng)");
    // Find gives null for an unknown GUID, so this must hold before the result is dereferenced on
    // the next line.
    ASSERT_NE(catalog.Find(ModeGuid("espeak-ng", "b/yue")), nullptr);
    EXPECT_EQ(catalog.Find(ModeGuid("espeak-ng", "b/yue"))->voiceId, "b/yue");
    EXPECT_EQ(catalog.Find(GUID_NULL), nullptr);
}

// Runs in a fresh process, where espeak-ng is pointed at a folder without its data.
TEST(VoiceCatalogDeathTest, AnEngineWithoutItsDataContributesNoModes) {
    // The threadsafe style starts the test program anew for the child, so no engine or catalog set
    // up by an earlier test is carried over. The default style would fork the process as it
    // stands, where espeak-ng may have found its data already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child only, so the changed environment does not reach the other tests.
    // The variable is set before the catalog is first asked for. The exit code is the only result
    // that comes back: 0 when espeak-ng has no modes, others remain, Russian falls back to flite's
    // kal, and that voice really yields samples.
    EXPECT_EXIT(
        {
            const QTemporaryDir empty;
            setenv("ESPEAK_DATA_PATH", empty.path().toLocal8Bit().constData(), 1);
            const auto& catalog = *VoiceCatalog::Installed();
            const bool noEspeak =
                !catalog.Modes().empty() &&
                std::none_of(catalog.Modes().begin(), catalog.Modes().end(),
                             [](const VoiceMode& m) { return m.engine == "espeak-ng"; });
            const VoiceChoice fallback = ChooseVoice(catalog, std::nullopt, "ru");
            const bool speaks = !SynthesizeToPcm(u"Hello there.", fallback).samples.empty();
            std::exit(noEspeak && fallback.engine == "flite" && fallback.voiceId == "kal" && speaks
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace voices
