// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeGuid.h"

#include <gtest/gtest.h>

namespace voices {
namespace {

TEST(ModeGuid, MatchesTheNameBasedUuidOfAKnownName) {
    // The DNS namespace and "www.example.com" give 2ed6657d-e927-568b-95e1-2665a8aea6a2.
    constexpr GUID dns{
        0x6BA7B810, 0x9DAD, 0x11D1, {0x80, 0xB4, 0x00, 0xC0, 0x4F, 0xD4, 0x30, 0xC8}};
    EXPECT_EQ(StringFromGUID(NameBasedGuid(dns, "www.example.com")),
              u"{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
}

TEST(ModeGuid, DependsOnEngineAndVoice) {
    const GUID ru = ModeGuid(Engine::Espeak, "zle/ru");
    EXPECT_EQ(ru, ModeGuid(Engine::Espeak, "zle/ru"));
    EXPECT_NE(ru, ModeGuid(Engine::Espeak, "zle/uk"));
    EXPECT_NE(ModeGuid(Engine::Espeak, "kal"), ModeGuid(Engine::Flite, "kal"));
    EXPECT_NE(EngineGuid(Engine::Espeak), EngineGuid(Engine::Flite));
    EXPECT_EQ(ru.Data3 >> 12, 5) << "version 5";
    EXPECT_EQ(ru.Data4[0] & 0xC0, 0x80) << "the standard variant";
}

} // namespace
} // namespace voices
