// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

// One row: the text for each box and what must come of it. The test tells the two kinds of outcome
// apart by whether `expected` begins with "MoveTo", so a failure's message must not begin that
// way.
struct MoveCase {
    const char* x;
    const char* y;
    // The MoveTo call, or the failure's message.
    const char* expected;

    // GoogleTest finds this through the argument's type and uses it to name the row that failed,
    // in place of the struct's raw bytes.
    friend void PrintTo(const MoveCase& c, std::ostream* out) {
        *out << "x '" << c.x << "', y '" << c.y << "'";
    }
};

class MoveHandlerTest : public ProgramTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveHandlerTest, StopsThenMovesToTheNarrowedCoordinatesOrNamesTheBadBox) {
    const MoveCase& c = GetParam();
    Start();
    // Drops the calls made at start-up, so entry 0 is the handler's first. Request 2 is the one
    // left from showing the character.
    Log().clear();
    TypeInto(Form1->PosX, c.x);
    TypeInto(Form1->PosY, c.y);
    Click(Form1->Button2);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0], "Stop(VT_DISPATCH:request#2)");
    const std::string expected = c.expected;
    if (expected.rfind("MoveTo", 0) == 0) {
        ASSERT_GE(Log().size(), 2u);
        EXPECT_EQ(Log()[1], expected + " -> request#3");
        EXPECT_TRUE(Messages().empty());
    } else {
        EXPECT_EQ(Log().size(), 1u) << "nothing moves";
        EXPECT_EQ(Messages(), (std::vector<std::string>{expected}));
    }
}

// Coordinates keep their low 16 bits, read as signed: 40000 - 65536 = -25536, and -40000 + 65536 =
// 25536. Leading blanks pass and trailing ones don't; a sign before a hex number is refused. With
// both boxes bad the message names y, so y is converted first.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MoveHandlerTest,
    ::testing::Values(MoveCase{"0", "0", "MoveTo(0, 0, VT_I4:1)"},
                      MoveCase{"100", "200", "MoveTo(100, 200, VT_I4:1)"},
                      MoveCase{"  12", "+5", "MoveTo(12, 5, VT_I4:1)"},
                      MoveCase{"$1F", "0x10", "MoveTo(31, 16, VT_I4:1)"},
                      MoveCase{"-0", "007", "MoveTo(0, 7, VT_I4:1)"},
                      MoveCase{"40000", "-40000", "MoveTo(-25536, 25536, VT_I4:1)"},
                      MoveCase{"65535", "32768", "MoveTo(-1, -32768, VT_I4:1)"},
                      MoveCase{"-2147483648", "$FFFFFFFF", "MoveTo(0, -1, VT_I4:1)"},
                      MoveCase{"abc", "xyz", "'xyz' is not a valid integer value"},
                      MoveCase{"abc", "1", "'abc' is not a valid integer value"},
                      MoveCase{"1 ", "1", "'1 ' is not a valid integer value"},
                      MoveCase{"1", "", "'' is not a valid integer value"},
                      MoveCase{"1", "2147483648", "'2147483648' is not a valid integer value"},
                      MoveCase{"-0x10", "1", "'-0x10' is not a valid integer value"},
                      MoveCase{"1", "  +$10", "'  +$10' is not a valid integer value"}));

// The first press stops request 2 and then fails on the box, so no new request takes its place and
// the second press stops the same one.
TEST_F(ProgramTest, AfterABadBoxTheNextPressStopsTheSameRequestAgain) {
    Start();
    TypeInto(Form1->PosY, "oops");
    Click(Form1->Button2);
    Log().clear();
    Click(Form1->Button2);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0], "Stop(VT_DISPATCH:request#2)");
}

TEST_F(ProgramTest, AFailingMoveKeepsTheStoppedRequest) {
    Start();
    agent->Fail("MoveTo", E_FAIL, u"Cannot move");
    Click(Form1->Button2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot move"}));
    // A scripted failure lasts until it is cleared, so without this the second press would fail
    // too.
    agent->failures.clear();
    Log().clear();
    Click(Form1->Button2);
    EXPECT_EQ(Log()[0], "Stop(VT_DISPATCH:request#2)");
}

TEST_F(ProgramTest, MovingWithNoCharacterSaysSoAndCallsNothing) {
    agent->Fail("Character", E_FAIL, u"Unknown ID");
    Start();
    // Start-up has already reported the missing character, so its message is cleared to leave just
    // the one from the press.
    presenter.record.messages.clear();
    Log().clear();
    Click(Form1->Button2);
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("No character is loaded"), std::string::npos);
}
