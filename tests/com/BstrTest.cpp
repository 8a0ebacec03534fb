// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"

#include "com/Bstr.h"

#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

// Checks BSTR allocation and WideString, the class that owns such a string. Length is counted and
// not found by looking for a NUL, so NULs inside or at the end of a text must survive. The
// parameterised test takes each text through allocation, attaching, copying and construction from
// a view; the single tests cover null, refused lengths and who owns the string after a move, Put
// or Detach.
struct TextCase {
    const char* name;
    std::u16string text;
};

class BstrRoundTrip : public LeakCheckedParamTest<TextCase> {};

TEST_P(BstrRoundTrip, KeepsEveryCodeUnit) {
    const std::u16string& text = GetParam().text;
    const auto length = static_cast<ULONG>(text.size());

    BSTR raw = SysAllocStringLen(text.data(), length);
    // Holds for the empty text too: a length of 0 gives an allocated string, not null.
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(SysStringLen(raw), length);
    EXPECT_EQ(std::u16string(raw, SysStringLen(raw)), text);
    EXPECT_EQ(raw[length], u'\0') << "a BSTR is also NUL-ended";

    // From here owned frees the string, so raw must not be freed as well.
    const WideString owned = WideString::Attach(raw);
    EXPECT_EQ(owned.Length(), length);
    EXPECT_EQ(owned.Str(), text);

    const WideString copy = owned;
    EXPECT_NE(copy.Get(), owned.Get()) << "a copy is a string of its own";
    EXPECT_EQ(copy.View(), text);
    EXPECT_EQ(copy, owned);

    const WideString fromView{std::u16string_view(text)};
    EXPECT_EQ(fromView.Str(), text);
}

// The s suffix keeps what follows a NUL: u"a\0b"s has three units, where the plain literal would
// stop after one. Lengths count UTF-16 units, so the surrogate pair text has 6 + 2 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(Texts, BstrRoundTrip,
                         ::testing::Values(TextCase{"Empty", u""}, TextCase{"Ascii", u"Genie.acs"},
                                           TextCase{"EmbeddedNul", u"a\0b"s},
                                           TextCase{"OnlyNuls", u"\0\0\0"s},
                                           TextCase{"TrailingNul", u"end\0"s},
                                           TextCase{"Cyrillic", u"Привет, мир"},
                                           TextCase{"SurrogatePair", u"smile \U0001F600!"},
                                           TextCase{"Mixed", u"Ё\0\U0001F600z"s}),
                         [](const auto& info) { return std::string(info.param.name); });

class Bstr : public LeakCheckedTest {};

TEST_F(Bstr, SysAllocStringStopsAtTheFirstNul) {
    const std::u16string text = u"ab\0cd"s;
    const WideString owned = WideString::Attach(SysAllocString(text.c_str()));
    EXPECT_EQ(owned.Str(), u"ab");
}

TEST_F(Bstr, NullIsTheEmptyString) {
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);

    const WideString none;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_TRUE(none.Empty());
    EXPECT_TRUE(none.View().empty());
    EXPECT_EQ(none, WideString(u""));

    const WideString fromNullBstr(static_cast<BSTR>(nullptr));
    EXPECT_TRUE(fromNullBstr.Empty());
    const WideString copyOfNull = none;
    EXPECT_TRUE(copyOfNull.Empty());
}

TEST_F(Bstr, AllocatingWithoutTextGivesNuls) {
    const WideString zeros = WideString::Attach(SysAllocStringLen(nullptr, 3));
    EXPECT_EQ(zeros.Str(), u"\0\0\0"s);
}

TEST_F(Bstr, LengthBeyondTheCountedPrefixIsRefused) {
    // The prefix counts bytes in 32 bits: this length would wrap it.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
    // Doubled to bytes this is 0x1FFFFFFFE, which 32 bits would cut to 0xFFFFFFFE; the length
    // above would become 0.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST_F(Bstr, WideStringMoveHandsOverTheSameString) {
    WideString source(u"Привет");
    const BSTR raw = source.Get();
    WideString moved(std::move(source));
    EXPECT_EQ(moved.Get(), raw);
    // The source gives the pointer up; if both kept it, it would be freed twice.
    EXPECT_EQ(source.Get(), nullptr);

    WideString target(u"old");
    target = std::move(moved);
    EXPECT_EQ(target.Get(), raw);
    EXPECT_EQ(target.Str(), u"Привет");
}

TEST_F(Bstr, WideStringCopyAssignReplacesAndSurvivesSelf) {
    WideString target(u"old text");
    const WideString source(u"new\0text"s);
    target = source;
    EXPECT_EQ(target.Str(), u"new\0text"s);
    EXPECT_NE(target.Get(), source.Get());

    WideString& alias = target;
    // Freeing the old string before copying would read freed memory here, as source and target are
    // one.
    target = alias;
    EXPECT_EQ(target.Str(), u"new\0text"s);
}

TEST_F(Bstr, PutFreesTheOldStringAndTakesTheNew) {
    WideString out(u"previous");
    // Put hands out the address of an emptied slot, so a callee can write its string there without
    // losing the previous one.
    BSTR* slot = out.Put();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, nullptr);
    *slot = SysAllocString(u"filled");
    EXPECT_EQ(out.Str(), u"filled");
}

TEST_F(Bstr, DetachLeavesTheCallerTheOwner) {
    WideString owner(u"mine");
    const BSTR raw = owner.Detach();
    EXPECT_EQ(owner.Get(), nullptr);
    EXPECT_EQ(std::u16string(raw, SysStringLen(raw)), u"mine");
    // After Detach the WideString no longer frees the string, so the test has to.
    SysFreeString(raw);
}

} // namespace
