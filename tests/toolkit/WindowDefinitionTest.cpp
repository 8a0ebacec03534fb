// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WindowDefinition.h"
#include "toolkit/Exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the parser of window definitions and the typed reading of their values. One sample covers
// the accepted syntax, and two tables cover refusals: BadDefinition for texts that
// ParseWindowDefinition itself rejects, BadValue for texts that parse and fail only when a Setting
// is read as some type. Both kinds of failure arrive as EReadError and must name the line, so the
// line counting shown by the first test underlies the rest.
TEST(WindowDefinition, ReadsBlocksSettingsAndBindings) {
    const auto definition = ParseWindowDefinition("# a comment\r\n"
                                                  "form Main : TMain\r\n"
                                                  "  caption \"Окно \\\"1\\\"\\n\\\\\"\r\n"
                                                  "\r\n"
                                                  "  on create -> MainCreate\r\n"
                                                  "control Go : TButton\n"
                                                  "\tbounds 1 -2 3 4\n"
                                                  "    # indented comment\n"
                                                  "  on click -> GoClick\n"
                                                  "control Blob : TAgent\n"
                                                  "  state 00 4F ff\n",
                                                  "test.def");
    EXPECT_EQ(definition.source, "test.def");
    EXPECT_EQ(definition.form.name, "Main");
    EXPECT_EQ(definition.form.kind, "TMain");
    EXPECT_EQ(definition.form.line, 2);
    // The sizes are asserted, not just expected, because indexing an empty vector on the next line
    // would be undefined.
    ASSERT_EQ(definition.form.settings.size(), 1u);
    // After the C++ escapes, the definition holds \" twice, then \n and \\; the parser turns these
    // into quotes, a line break and one backslash.
    EXPECT_EQ(definition.form.settings[0].String(0), "Окно \"1\"\n\\");
    ASSERT_EQ(definition.form.events.size(), 1u);
    EXPECT_EQ(definition.form.events[0].event, "create");
    EXPECT_EQ(definition.form.events[0].handler, "MainCreate");
    EXPECT_EQ(definition.form.events[0].line, 5);

    ASSERT_EQ(definition.controls.size(), 2u);
    const BlockDefinition& go = definition.controls[0];
    EXPECT_EQ(go.name, "Go");
    EXPECT_EQ(go.kind, "TButton");
    ASSERT_EQ(go.settings.size(), 1u);
    EXPECT_EQ(go.settings[0].Key(), "bounds");
    EXPECT_EQ(go.settings[0].Line(), 7);
    // Values are indexed from 0 after the key, so index 1 of "bounds 1 -2 3 4" is -2.
    EXPECT_EQ(go.settings[0].Integer(1), -2);
    EXPECT_EQ(go.events[0].handler, "GoClick");
    // Bytes are written as two hexadecimal digits without a prefix, in either case.
    const Setting& state = definition.controls[1].settings[0];
    EXPECT_EQ(state.Byte(0), 0x00);
    EXPECT_EQ(state.Byte(1), 0x4F);
    EXPECT_EQ(state.Byte(2), 0xFF);
}

TEST(WindowDefinition, PixelsScaleWithTheScreen) {
    auto definition = ParseWindowDefinition("form F : T\n  size 442 13\n", "t");
    Setting size = definition.form.settings[0];
    size.SetScale(1.5);
    // 442 × 1.5 is exactly 663, so this value shows the scaling without any rounding.
    EXPECT_EQ(size.Pixels(0), 663);
    EXPECT_EQ(size.Pixels(1), 20); // 19.5 rounds away from zero
    // Integer gives the number as written even after SetScale; only Pixels applies the scale.
    EXPECT_EQ(size.Integer(0), 442);
}

// A text that must not parse, the line the error must name, and a fragment of the reason.
struct BadDefinition {
    const char* text;
    int line;
    const char* says;
};

class WindowDefinitionErrors : public ::testing::TestWithParam<BadDefinition> {};

TEST_P(WindowDefinitionErrors, NameTheLine) {
    const BadDefinition& c = GetParam();
    try {
        ParseWindowDefinition(c.text, "bad.def");
        FAIL() << "read";
    } catch (const EReadError& failure) {
        const std::string expected =
            "Window definition bad.def, line " + std::to_string(c.line) + ": ";
        // A message shorter than the prefix is no problem: substr from 0 gives what there is, and
        // the comparison fails with the message shown.
        EXPECT_EQ(failure.Message().substr(0, expected.size()), expected) << failure.Message();
        EXPECT_NE(failure.Message().find(c.says), std::string::npos) << failure.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, WindowDefinitionErrors,
    ::testing::Values(
        BadDefinition{"", 1, "has no form block"},
        BadDefinition{"# only a comment\n", 1, "has no form block"},
        BadDefinition{"control A : TButton\n", 1, "begins with the form block"},
        BadDefinition{"  caption \"x\"\n", 1, "outside any block"},
        BadDefinition{"form F : T\nform G : T\n", 2, "only one form block"},
        BadDefinition{"form F : T\nwindow W : T\n", 2, "expected a form or a control block"},
        BadDefinition{"form F T\n", 1, "NAME : KIND"},
        BadDefinition{"form F : T extra\n", 1, "NAME : KIND"},
        BadDefinition{"form 1F : T\n", 1, "identifiers"},
        BadDefinition{"form F : T\ncontrol F : TButton\n", 2, "taken already"},
        BadDefinition{"form F : T\n  caption \"open\n", 2, "not closed"},
        BadDefinition{"form F : T\n  caption \"a\\q\"\n", 2, "escape"},
        BadDefinition{"form F : T\n  caption \"a\"b\n", 2, "must follow the closing quote"},
        BadDefinition{"form F : T\n  caption a\"b\"\n", 2, "a quote inside a word"},
        BadDefinition{"form F : T\n  \"caption\" x\n", 2, "with a name without quotes"},
        BadDefinition{"form F : T\n\n\n  on create FormCreate\n", 4, "on EVENT -> HANDLER"},
        BadDefinition{"form F : T\n  on create -> \"FormCreate\"\n", 2, "HANDLER"}));

// The accessor is part of the row because the same text may be valid for one type and wrong for
// another: "4" is an integer but not a byte.
struct BadValue {
    const char* values;
    std::function<void(const Setting&)> access;
    const char* says;
};

void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.values;
}

class SettingValueErrors : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingValueErrors, NameTheLineAndTheKey) {
    const BadValue& c = GetParam();
    const auto definition =
        ParseWindowDefinition(std::string("form F : T\n  key ") + c.values + "\n", "v.def");
    try {
        c.access(definition.form.settings.at(0));
        FAIL() << "accepted";
    } catch (const EReadError& failure) {
        EXPECT_NE(failure.Message().find("line 2: \"key\": "), std::string::npos)
            << failure.Message();
        EXPECT_NE(failure.Message().find(c.says), std::string::npos) << failure.Message();
    }
}

const auto kInteger = [](const Setting& s) { s.Integer(0); };
const auto kByte = [](const Setting& s) { s.Byte(0); };

// "4" and "4FF" bracket the two digits a byte needs. Word(1) asks for the second value of a
// setting that has one.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingValueErrors,
    ::testing::Values(BadValue{"12x", kInteger, "is not an integer"},
                      BadValue{"99999999999", kInteger, "is not an integer"},
                      BadValue{"\"12\"", kInteger, "a word without quotes"},
                      BadValue{"maybe", [](const Setting& s) { s.Boolean(0); }, "yes or no"},
                      BadValue{"4", kByte, "byte"}, BadValue{"4FF", kByte, "byte"},
                      BadValue{"G0", kByte, "byte"},
                      BadValue{"word", [](const Setting& s) { s.String(0); }, "a quoted string"},
                      BadValue{"one", [](const Setting& s) { s.Word(1); }, "is missing"},
                      BadValue{"1 2", [](const Setting& s) { s.ExpectCount(3); },
                               "expected 3 values, given 2"}));

} // namespace
