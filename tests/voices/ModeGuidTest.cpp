// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeGuid.h"

#include <gtest/gtest.h>

namespace voices {
namespace {

// Checks the derivation against a published example, so a mistake in byte order or hashing shows
// here even when the GUIDs made from engine and voice agree with each other.
TEST(ModeGuid, MatchesTheNameBasedUuidOfAKnownName) {
    // The DNS namespace and "www.example.com" give 2ed6657d-e927-568b-95e1-2665a8aea6a2.
    constexpr GUID dns{
        0x6BA7B810, 0x9DAD, 0x11D1, {0x80, 0xB4, 0x00, 0xC0, 0x4F, 0xD4, 0x30, 0xC8}};
    EXPECT_EQ(StringFromGUID(NameBasedGuid(dns, "www.example.com")),
              u"{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
}

TEST(ModeGuid, DependsOnEngineAndVoice) {
    const GUID ru = ModeGuid("espeak-ng", "zle/ru");
    EXPECT_EQ(ru, ModeGuid("espeak-ng", "zle/ru"));
    EXPECT_NE(ru, ModeGuid("espeak-ng", "zle/uk"));
    // Both engines are given the same voice id, so the two GUIDs can differ only through the
    // engine's name.
    EXPECT_NE(ModeGuid("espeak-ng", "kal"), ModeGuid("flite", "kal"));
    EXPECT_NE(EngineGuid("espeak-ng"), EngineGuid("flite"));
    // The top four bits of Data3 hold the version: for this voice Data3 is 0x5B00, and 0x5B00 >>
    // 12 is 5.
    EXPECT_EQ(ru.Data3 >> 12, 5) << "version 5";
    // The variant is in the top two bits, which must be binary 10: here 0xBA & 0xC0 is 0x80.
    EXPECT_EQ(ru.Data4[0] & 0xC0, 0x80) << "the standard variant";
}

TEST(ModeGuid, StaysWhatEarlierReleasesGaveTheirModes) {
    // A program that kept a mode's GUID finds the same voice again.
    const struct {
        const char* engine;
        const char* voice;
        const char16_t* guid;
    } kept[] = {
        {"espeak-ng", "zle/ru", u"{23195F03-E4C5-5B00-BADB-A9CFC0D908DB}"},
        {"flite", "kal", u"{855C228A-B786-55BE-83F9-88E39A872BF1}"},
        {"flite", "slt", u"{E9DEA126-581B-58D3-8A9F-8157524DFE54}"},
    };
    for (const auto& k : kept) {
        EXPECT_EQ(StringFromGUID(ModeGuid(k.engine, k.voice)), k.guid)
            << k.engine << " " << k.voice;
    }
}

} // namespace
} // namespace voices
