// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CodePage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Switches the process's locale for one test and puts the old one back.
class LocaleScope {
public:
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // points to.
    explicit LocaleScope(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        // Has to come before the setlocale call, which looks for locales in this folder.
        setenv("LOCPATH", TEXT_TEST_LOCALES, 1);
        // A null result means that the locale could not be had, and the process keeps the one it
        // was in. Tests must ask Active() before they rely on it.
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() {
        // LOCPATH goes first, so that the old locale is looked up without the test folder.
        unsetenv("LOCPATH");
        std::setlocale(LC_ALL, old_.c_str());
    }
    bool Active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

struct WideCase {
    const char* narrow;
    std::u16string wide;
};

TEST(CodePageUtf8, RoundTripsEveryPlane) {
    const LocaleScope locale("C.UTF-8");
    ASSERT_TRUE(locale.Active());
    const WideCase cases[] = {
        {"", u""},
        {"Genie.acs", u"Genie.acs"},
        {"Список анимаций:", u"Список анимаций:"},
        {"日本語", u"日本語"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow;
        EXPECT_EQ(FromWide(c.wide), c.narrow) << c.narrow;
    }
    // The length is given because a plain literal would end at the null; nulls inside the text
    // must survive both ways.
    EXPECT_EQ(ToWide(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
    EXPECT_EQ(FromWide(std::u16string_view(u"a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePageUtf8, BadInputBecomesReplacementsNotFailures) {
    const LocaleScope locale("C.UTF-8");
    ASSERT_TRUE(locale.Active());
    // A valid start that is cut short gives one replacement for all its bytes, as with E2 82.
    // Bytes that can't begin or continue a valid sequence give one each, so F4 90 80 80 gives
    // four.
    const WideCase cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},                             // cut short at the end
        {"\xE2\x82z", u"\uFFFDz"},                         // cut short before another character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(c.narrow), c.wide);
    }
    // Half a surrogate pair becomes one '?', be it in the middle, alone or at the end.
    EXPECT_EQ(FromWide(u"x\xD800y"), "x?y");
    EXPECT_EQ(FromWide(u"\xDC00"), "?");
    EXPECT_EQ(FromWide(u"end\xD83D"), "end?");
}

TEST(CodePageUtf8, PosixLocaleCountsAsUtf8) {
    const LocaleScope locale("C");
    ASSERT_TRUE(locale.Active());
    EXPECT_EQ(ToWide("Привет"), u"Привет");
    EXPECT_EQ(FromWide(u"Привет"), "Привет");
}

TEST(CodePageSingleByte, Koi8rHoldsCyrillicAndNothingElse) {
    const LocaleScope locale("ru_RU.KOI8-R");
    // Unlike the UTF-8 tests, this one is skipped, not failed, where the locale is missing.
    if (!locale.Active()) {
        GTEST_SKIP() << "the ru_RU.KOI8-R locale could not be made";
    }
    const std::string koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4"; // "Привет"
    EXPECT_EQ(FromWide(u"Привет"), koi8);
    EXPECT_EQ(ToWide(koi8), u"Привет");
    // Four characters give four bytes: neither the ideograph nor the euro sign has a place in
    // KOI8-R.
    EXPECT_EQ(FromWide(u"A日€B"), "A??B");
    EXPECT_EQ(FromWide(u"\U0001F600!"), "?!"); // one character, one '?'
    EXPECT_EQ(FromWide(u"\xD800"), "?");
}

TEST(CodePageSingleByte, Latin1MapsEveryByte) {
    const LocaleScope locale("en_US.ISO-8859-1");
    if (!locale.Active()) {
        GTEST_SKIP() << "the en_US.ISO-8859-1 locale could not be made";
    }
    EXPECT_EQ(FromWide(u"café"), "caf\xE9");
    // In Latin-1 a byte's value is its code point, so FF becomes U+00FF.
    EXPECT_EQ(ToWide("caf\xE9\xFF"), u"café\u00FF");
    EXPECT_EQ(FromWide(u"Жé"), "?\xE9");
}

} // namespace
