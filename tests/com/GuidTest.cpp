// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeakCheckedTest.h"

#include "com/Guid.h"
#include "com/HResult.h"

#include <string>

namespace {

struct FormatCase {
    const char* name;
    GUID guid;
    std::u16string text;
};

class GuidText : public LeakCheckedParamTest<FormatCase> {};

// Each row is checked in both directions, through the functions that return their result and
// through those that return a status and fill an argument.
TEST_P(GuidText, FormatsAndReadsBack) {
    const FormatCase& test = GetParam();
    const std::u16string text = StringFromGUID(test.guid);
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters; no terminating null is counted.
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(text, test.text);

    std::u16string clsidText;
    EXPECT_EQ(StringFromCLSID(test.guid, clsidText), S_OK);
    EXPECT_EQ(clsidText, test.text);

    EXPECT_EQ(GUIDFromString(test.text), test.guid);
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(test.text, parsed), S_OK);
    EXPECT_EQ(parsed, test.guid);
}

// EveryFieldInOrder shows up any swapped byte. The first three fields are written as numbers,
// highest digit first, and the last eight bytes in array order, the first two of them (0x01, 0x23)
// forming the group 0123. The Null row shows that leading zeros are kept.
INSTANTIATE_TEST_SUITE_P(
    Guids, GuidText,
    ::testing::Values(
        FormatCase{"Null", GUID_NULL, u"{00000000-0000-0000-0000-000000000000}"},
        FormatCase{"Enumerator",
                   {0x05EB6C6D, 0xDBAB, 0x11CD, {0xB3, 0xCA, 0x00, 0xAA, 0x00, 0x47, 0xBA, 0x4F}},
                   u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F}"},
        FormatCase{"Unknown", IID{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}},
                   u"{00000000-0000-0000-C000-000000000046}"},
        FormatCase{"EveryFieldInOrder",
                   {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
                   u"{01234567-89AB-CDEF-0123-456789ABCDEF}"},
        FormatCase{"AllOnes",
                   {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                   u"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"}),
    [](const auto& info) { return std::string(info.param.name); });

class GuidParse : public LeakCheckedTest {};

TEST_F(GuidParse, LowerAndMixedCaseAreAccepted) {
    // Reading takes letters of either case, while the texts in GuidText fix upper case for
    // writing.
    const GUID expected{
        0x05EB6C6D, 0xDBAB, 0x11CD, {0xB3, 0xCA, 0x00, 0xAA, 0x00, 0x47, 0xBA, 0x4F}};
    EXPECT_EQ(GUIDFromString(u"{05eb6c6d-dbab-11cd-b3ca-00aa0047ba4f}"), expected);
    EXPECT_EQ(GUIDFromString(u"{05Eb6C6d-DbAb-11cD-b3Ca-00aA0047bA4f}"), expected);
}

struct BadCase {
    const char* name;
    std::u16string text;
};

class GuidRefused : public LeakCheckedParamTest<BadCase> {};

TEST_P(GuidRefused, BadTextIsRefused) {
    const std::u16string& text = GetParam().text;
    EXPECT_EQ(GUIDFromString(text), std::nullopt);
    // No field starts at zero, so the last check proves that a refusal overwrites the result with
    // GUID_NULL instead of leaving the old value.
    CLSID clsid{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(CLSIDFromString(text, clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, GUID_NULL);
}

// Only Empty, OneShort, OneLong and NoBraces differ from 38 characters; the others have the right
// length, so something else must refuse them. MissingClosingBrace, for example, has a digit where
// the brace belongs. PlusSign and Space hold characters that number parsers such as strtol accept
// at the start of a number. EmbeddedNul passes its length of 38 explicitly, since the string would
// otherwise end at the null.
INSTANTIATE_TEST_SUITE_P(
    Texts, GuidRefused,
    ::testing::Values(BadCase{"Empty", u""},
                      BadCase{"OneShort", u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4}"},
                      BadCase{"OneLong", u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F0}"},
                      BadCase{"NoBraces", u"05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F"},
                      BadCase{"NoBracesPadded", u"05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F  "},
                      BadCase{"Parentheses", u"(05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F)"},
                      BadCase{"MissingClosingBrace", u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F0"},
                      BadCase{"FirstHyphenEarly", u"{05EB6C6-DDBAB-11CD-B3CA-00AA0047BA4F}"},
                      BadCase{"LastHyphenLate", u"{05EB6C6D-DBAB-11CD-B3CA0-0AA0047BA4F}"},
                      BadCase{"HyphenAsDigit", u"{05EB6C6D-DBAB-11CD-B3-A-00AA0047BA4F}"},
                      BadCase{"DigitInPlaceOfHyphen", u"{05EB6C6D0DBAB-11CD-B3CA-00AA0047BA4F}"},
                      BadCase{"LetterG", u"{05EB6C6G-DBAB-11CD-B3CA-00AA0047BA4F}"},
                      BadCase{"NonHexInLastGroup", u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4Z}"},
                      BadCase{"PlusSign", u"{+5EB6C6D-DBAB-11CD-B3CA-00AA0047BA4F}"},
                      BadCase{"Space", u"{05EB6C6D-DBAB-11CD-B3CA-00AA 047BA4F}"},
                      BadCase{"FullwidthDigit", u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4\uFF11}"},
                      BadCase{"EmbeddedNul",
                              std::u16string(u"{05EB6C6D-DBAB-11CD-B3CA-00AA0047BA4\0}", 38)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
