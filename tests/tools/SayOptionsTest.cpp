// SPDX-License-Identifier: GPL-3.0-or-later
// familiar-say's command line as users type it, GNU's ways.
#include "SayOptions.h"

#include <gtest/gtest.h>

namespace {

// Runs say::ReadOptions over two tables of command lines, with no process started. The first table
// holds calls that must be accepted and compares the returned options field by field; the second
// holds calls that must be refused and compares the exact message left in the UsageError. A
// returned value means success and an empty optional means refusal.
struct Read {
    // An option given an empty value differs from one left out: "--voice=" must yield an empty
    // string, while no voice option yields nullopt.
    std::optional<std::string> voice;
    std::optional<std::string> play;
    bool wait = false;
    std::optional<std::string> text;
    bool help = false;
    bool version = false;
};

TEST(SayOptions, TakesEachOptionAsGnuSpellsIt) {
    struct Case {
        std::vector<std::string> arguments;
        Read read;
    };
    // Fields left off the end of a row keep their defaults, so help and version appear only where
    // one is true.
    const std::vector<Case> cases{
        {{"--voice", "ru", "hi"}, {"ru", {}, false, "hi"}},
        {{"--voice=ru", "hi"}, {"ru", {}, false, "hi"}},
        {{"-v", "ru", "hi"}, {"ru", {}, false, "hi"}},
        {{"-vru", "hi"}, {"ru", {}, false, "hi"}},
        {{"-wv", "kal", "hi"}, {"kal", {}, true, "hi"}},
        {{"hi", "--voice=", "-w"}, {"", {}, true, "hi"}},
        {{"--play=Wave", "--wait"}, {{}, "Wave", true, {}}},
        {{"-p", "Wave", "-w"}, {{}, "Wave", true, {}}},
        {{"-pWave"}, {{}, "Wave", false, {}}},
        // A text that begins with a dash, after "--"; a lone dash is a text.
        {{"-w", "--", "-v is not an option"}, {{}, {}, true, "-v is not an option"}},
        {{"-"}, {{}, {}, false, "-"}},
        {{"-h"}, {{}, {}, false, {}, true}},
        {{"--help"}, {{}, {}, false, {}, true}},
        {{"-V"}, {{}, {}, false, {}, false, true}},
        {{"--version"}, {{}, {}, false, {}, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        say::UsageError error;
        const std::optional<say::SayOptions> options = say::ReadOptions(c.arguments, error);
        // The fields are read through the optional below, so a refused call has to stop here,
        // which also ends the remaining rows.
        ASSERT_TRUE(options) << error.message;
        EXPECT_EQ(options->voice, c.read.voice);
        EXPECT_EQ(options->play, c.read.play);
        EXPECT_EQ(options->wait, c.read.wait);
        EXPECT_EQ(options->text, c.read.text);
        EXPECT_EQ(options->help, c.read.help);
        EXPECT_EQ(options->version, c.read.version);
    }
}

TEST(SayOptions, SaysWhatIsWrongWithACall) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // In joined short options the message names the letter at fault, not the whole argument: "-wx"
    // accepts w, then reports "-x".
    const std::vector<Case> cases{
        {{"--frob"}, "unknown option --frob"},
        {{"-x", "hi"}, "unknown option -x"},
        {{"-wx"}, "unknown option -x"},
        {{"hi", "--voice"}, "--voice needs a value"},
        {{"-w", "-v"}, "-v needs a value"},
        {{"--wait=yes", "hi"}, "--wait takes no value"},
        {{"one", "two"}, "one argument too many, \"two\": the text is given as one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Made anew for each row, so a message left by one case cannot satisfy the next.
        say::UsageError error;
        EXPECT_FALSE(say::ReadOptions(c.arguments, error));
        EXPECT_EQ(error.message, c.message);
    }
}

} // namespace
