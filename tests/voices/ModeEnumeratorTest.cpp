// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeEnumerator.h"

#include "com/Apartment.h"
#include "com/ClassRegistry.h"
#include "com/ComObject.h"
#include "voices/ModeGuid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace voices {
namespace {

// Drives the voice enumerator through its COM interface, over the installed voices and over small
// catalogs made here. EnumeratorOver wraps a list of modes in a catalog and returns its
// enumerator, and AllModeIds walks one from the start to the end. An enumerator keeps a position
// that Next and Skip move forward and Reset takes back to the start, so the order of calls within
// a test matters. ModeRecord, which fills the fixed-size record, is also tested alone.
ComPtr<ITTSEnumA> EnumeratorOver(std::vector<VoiceMode> modes) {
    ComPtr<ITTSEnumA> modesEnum;
    EXPECT_EQ(
        CreateModeEnumerator(std::make_shared<const VoiceCatalog>(std::move(modes))).As(modesEnum),
        S_OK);
    return modesEnum;
}

// The id is made from the engine and the voice id, not from the name, so cases that differ only in
// name can share a voice id.
VoiceMode Mode(const std::string& voiceId, const std::string& name) {
    return {ModeGuid("espeak-ng", voiceId), "espeak-ng", voiceId, name, "en"};
}

// Resets first, so it does not matter where the enumerator stood, but leaves it at the end.
std::vector<GUID> AllModeIds(ITTSEnumA& modes) {
    std::vector<GUID> ids;
    TTSMODEINFOA record{};
    ULONG fetched = 0;
    modes.Reset();
    // One record is asked for at a time, so S_FALSE here means that none was left, not that some
    // were delivered.
    while (modes.Next(1, &record, &fetched) == S_OK && fetched == 1) {
        ids.push_back(record.gModeID);
    }
    return ids;
}

class ModeEnumeratorTest : public ::testing::Test {
protected:
    // Runs after the test's own variables are gone, so a reference that was never released shows
    // as a higher count of live objects.
    ~ModeEnumeratorTest() override { EXPECT_EQ(com::LiveObjects(), liveBefore_); }

    // Counted when the fixture is built, before the test body creates anything.
    long liveBefore_ = com::LiveObjects();
};

TEST_F(ModeEnumeratorTest, ListsTheInstalledModesInTheSameOrderEveryTime) {
    auto first = CreateModeEnumerator();
    auto second = CreateModeEnumerator();
    ComPtr<ITTSEnumA> a, b;
    ASSERT_EQ(first.As(a), S_OK);
    ASSERT_EQ(second.As(b), S_OK);
    const auto ids = AllModeIds(*a.Get());
    EXPECT_EQ(ids.size(), VoiceCatalog::Installed()->Modes().size());
    EXPECT_GT(ids.size(), 100u);
    // A second enumerator has its own position: walking the first to its end must not shorten this
    // walk.
    EXPECT_EQ(ids, AllModeIds(*b.Get()));
    EXPECT_EQ(ids, AllModeIds(*a.Get())) << "after Reset the same walk again";
}

TEST_F(ModeEnumeratorTest, FillsTheRecordOfTheRussianMode) {
    const auto& modes = VoiceCatalog::Installed()->Modes();
    const auto russian = std::find_if(modes.begin(), modes.end(),
                                      [](const VoiceMode& m) { return m.languageTag == "ru"; });
    // Without a Russian voice installed the test stops here, before the end iterator is
    // dereferenced.
    ASSERT_NE(russian, modes.end());
    const TTSMODEINFOA record = ModeRecord(*russian);
    EXPECT_EQ(record.gModeID, russian->id);
    EXPECT_STREQ(record.szModeName, "Russian (espeak-ng)");
    EXPECT_STREQ(record.szLanguageTag, "ru");
    EXPECT_STREQ(record.szVoiceName, "zle/ru");
    // Windows' primary language number for Russian, without the country part that 0x0419 has.
    EXPECT_EQ(record.language, 0x19);
    EXPECT_EQ(record.gEngineID, EngineGuid("espeak-ng"));
    // Searching backwards from position 0 can match only at the very beginning, so this asks for
    // the prefix and leaves the rest of the name open.
    EXPECT_EQ(std::string(record.szProductName).rfind("espeak-ng ", 0), 0u);
}

TEST_F(ModeEnumeratorTest, NextWritesTheFetchedCountOnEveryCall) {
    auto modes = EnumeratorOver({Mode("a", "A"), Mode("b", "B"), Mode("c", "C")});
    TTSMODEINFOA records[4]{};
    // A count that Next could not give here, so one left unwritten is noticed; it is set again
    // before the later calls.
    ULONG fetched = 99;
    EXPECT_EQ(modes->Next(2, records, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_STREQ(records[0].szModeName, "A");
    EXPECT_STREQ(records[1].szModeName, "B");

    fetched = 99;
    // Two are asked for and one is left: it is delivered all the same, with the count saying how
    // many records are valid. S_FALSE passes SUCCEEDED, so callers must look at the count.
    EXPECT_EQ(modes->Next(2, records, &fetched), S_FALSE) << "fewer left than asked";
    EXPECT_EQ(fetched, 1u);
    EXPECT_STREQ(records[0].szModeName, "C");

    fetched = 99;
    EXPECT_EQ(modes->Next(1, records, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u) << "written at the end too";

    fetched = 99;
    // Even a refused call writes the count, so a caller that reads only the count sees no records.
    EXPECT_EQ(modes->Next(1, nullptr, &fetched), E_POINTER);
    EXPECT_EQ(fetched, 0u);
}

TEST_F(ModeEnumeratorTest, SkipMovesOnAndSaysWhenItRanPastTheEnd) {
    auto modes = EnumeratorOver({Mode("a", "A"), Mode("b", "B"), Mode("c", "C")});
    TTSMODEINFOA record{};
    ULONG fetched = 0;
    EXPECT_EQ(modes->Skip(2), S_OK);
    EXPECT_EQ(modes->Next(1, &record, &fetched), S_OK);
    EXPECT_STREQ(record.szModeName, "C");

    EXPECT_EQ(modes->Reset(), S_OK);
    // S_FALSE is for skipping fewer than asked; skipping all three of three is a full success,
    // although nothing is left.
    EXPECT_EQ(modes->Skip(3), S_OK) << "exactly to the end";
    EXPECT_EQ(modes->Next(1, &record, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    modes->Reset();
    // The largest count must leave the position at the end, where Next finds nothing, and the
    // Reset below must still bring it back to the start.
    EXPECT_EQ(modes->Skip(0xFFFFFFFFu), S_FALSE);
    EXPECT_EQ(modes->Next(1, &record, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    modes->Reset();
    EXPECT_EQ(modes->Skip(1), S_OK);
    EXPECT_EQ(modes->Next(1, &record, &fetched), S_OK);
    EXPECT_STREQ(record.szModeName, "B");
}

TEST_F(ModeEnumeratorTest, EmptyCatalogFetchesNothing) {
    auto modes = EnumeratorOver({});
    TTSMODEINFOA record{};
    ULONG fetched = 7;
    EXPECT_EQ(modes->Next(1, &record, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // Not even one can be skipped, so this counts as running past the end.
    EXPECT_EQ(modes->Skip(1), S_FALSE);
}

TEST(ModeRecord, CutsLongNamesBetweenCharactersWithRoomForTheNul) {
    struct Case {
        const char* name;
        std::string modeName;
        std::string expected;
    };
    // The longest name that fits: the field holds 262 bytes, the last of them for the NUL.
    const std::string a261(261, 'a');
    const std::vector<Case> cases{
        {"261 bytes fit", a261, a261},
        {"262 bytes lose one", a261 + "b", a261},
        {"far too long", std::string(1000, 'x'), std::string(261, 'x')},
        // 260 ASCII bytes and a two-byte letter: the letter would end at byte 262.
        {"a letter across the end is left out", std::string(260, 'a') + "\xD0\xAF",
         std::string(260, 'a')},
        {"a letter that just fits stays", std::string(259, 'a') + "\xD0\xAF",
         std::string(259, 'a') + "\xD0\xAF"},
    };
    for (const Case& c : cases) {
        const TTSMODEINFOA record = ModeRecord(Mode("v", c.modeName));
        // Checked before the field is read as a string, which would run past the array if no NUL
        // were there.
        ASSERT_EQ(record.szModeName[TTSI_NAMELEN - 1], '\0') << c.name;
        EXPECT_EQ(std::string(record.szModeName), c.expected) << c.name;
    }
}

TEST_F(ModeEnumeratorTest, IsMadeThroughTheClassRegistryUnderItsClassId) {
    // COM has to be started on this thread before CoCreateInstance, and is ended once at the
    // bottom.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        // The inner block ends the enumerator first and then the registration, both before
        // CoUninitialize.
        com::ClassRegistration registration(CLSID_TTSEnumerator,
                                            [] { return CreateModeEnumerator(); });
        ComPtr<ITTSEnumA> modes;
        ASSERT_EQ(CoCreateInstance(CLSID_TTSEnumerator, nullptr, CLSCTX_ALL, ITTSEnumA::iid,
                                   modes.PutVoid()),
                  S_OK);
        EXPECT_EQ(AllModeIds(*modes.Get()).size(), VoiceCatalog::Installed()->Modes().size());
    }
    CoUninitialize();
}

} // namespace
} // namespace voices
