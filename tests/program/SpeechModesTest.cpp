// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "com/Guid.h"

#include <QAbstractItemView>

#include <algorithm>

namespace {

// Checks how the scripted speech modes reach the combo box and how a choice there becomes a
// TTSModeID call. A test fills modes->modes, starts the program and then picks, types or presses
// keys. The agent's log shows which mode was set, and the enumerator's own log shows how it was
// found. Enumerators are numbered as they are created, start-up making #1, so that their order and
// release can be checked. Modes with equal names are told apart by the ID built from n.
GUID ModeId(std::uint32_t n) {
    return GUID{n, 0xABCD, 0x11EF, {0x80, 0x12, 0, 0, 0, 0, 0, 0x0F}};
}

// Gives the ID as TTSModeID logs it, in 38 characters: 32 hex digits, 4 hyphens and 2 braces.
std::string ModeText(std::uint32_t n) {
    return fake::Narrow(StringFromGUID(ModeId(n)));
}

// Keeps only the lines that begin with TTSModeID, in log order, so other agent calls do not
// disturb a comparison.
std::vector<std::string> ModeCalls(const std::vector<std::string>& log) {
    std::vector<std::string> calls;
    for (const std::string& line : log) {
        if (line.rfind("TTSModeID", 0) == 0) {
            calls.push_back(line);
        }
    }
    return calls;
}

} // namespace

TEST_F(ProgramTest, TheModeListHoldsEachNameUpToItsFirstNulInTheEnumeratorsOrder) {
    const std::string full(262, 'n');
    std::string cut = "0123456789";
    // Appended as a single character, since a NUL inside a string literal would end the text taken
    // from it.
    cut += '\0';
    cut += "hidden";
    modes->modes = {{ModeId(1), full},
                    {ModeId(2), cut},
                    {ModeId(3), "Same"},
                    {ModeId(4), "Same"},
                    {ModeId(5), ""}};
    Start();
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{full, "0123456789", "Same", "Same", ""}));
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1) << "the fill selects nothing";
    EXPECT_TRUE(ModeCalls(Log()).empty()) << "start-up sets no mode";
}

TEST_F(ProgramTest, NoModesLeavesTheListEmptyAndKeepsTheEnumerator) {
    Start();
    EXPECT_TRUE(ComboItems().empty());
    EXPECT_TRUE(TForm1Probe::ModeEnumerator());
}

TEST_F(ProgramTest, WithoutTheEnumeratorTheListStaysEmptyAndStartUpGoesOn) {
    modeRegistration.reset();
    Start();
    EXPECT_TRUE(ComboItems().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(TForm1Probe::ModeEnumerator());
}

TEST_F(ProgramTest, PickingAnEntryAppliesTheModeAtItsPositionInAFreshEnumeration) {
    modes->modes = {{ModeId(1), "Same"}, {ModeId(2), "Same"}};
    Start();
    modes->log.clear();
    PickComboEntry(1);
    EXPECT_EQ(ModeCalls(Log()), (std::vector<std::string>{"TTSModeID(" + ModeText(2) + ")"}));
    EXPECT_EQ(ModeText(2).size(), 38u);
    // Entry 1 is found by position: the old enumerator goes, a new one is reset, skips 1 mode and
    // fetches the next. A search by name would stop at the first "Same".
    EXPECT_EQ(modes->log, (std::vector<std::string>{"Release#1", "Create#2", "Reset#2", "Skip#2(1)",
                                                    "Next#2 -> 1"}));
}

TEST_F(ProgramTest, PickingTheSameEntryTwiceReleasesTheFirstEnumeratorBeforeTheSecond) {
    modes->modes = {{ModeId(7), "Only"}};
    Start();
    PickComboEntry(0);
    modes->log.clear();
    PickComboEntry(0);
    // Start-up made enumerator #1 and the first pick #2, so the second pick must drop #2 before it
    // creates #3.
    EXPECT_EQ(modes->log.front(), "Release#2");
    EXPECT_EQ(modes->log[1], "Create#3");
    EXPECT_EQ(ModeCalls(Log()), (std::vector<std::string>{"TTSModeID(" + ModeText(7) + ")",
                                                          "TTSModeID(" + ModeText(7) + ")"}));
    EXPECT_EQ(CallsFrom(modes->log, "Skip#3(0)").size(), 2u);
}

TEST_F(ProgramTest, TypingAModesFullNameIntoTheBoxChangesNothing) {
    modes->modes = {{ModeId(1), "English"}};
    Start();
    modes->log.clear();
    TypeIntoCombo("English");
    PressKey(Form1->ComboBox1->Widget(), Qt::Key_Return);
    PressKey(Form1->ComboBox1->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(ModeCalls(Log()).empty());
    EXPECT_TRUE(Messages().empty());
    // Matches by prefix because the enumerator's number follows the # and can differ from call to
    // call.
    const auto count = [&](const std::string& call) {
        return std::count_if(modes->log.begin(), modes->log.end(),
                             [&](const std::string& line) { return line.rfind(call, 0) == 0; });
    };
    EXPECT_EQ(count("Reset#"), 7) << "one change for each typed letter, none for Enter or Tab";
    EXPECT_EQ(count("Skip#"), 0) << "no Skip for index -1";
}

// The character opened since the pick speaks in its own voice; typing into the box must not
// bring the picked one back.
TEST_F(ProgramTest, TypingOverAPickedModeAppliesNoMode) {
    modes->modes = {{ModeId(1), "A"}, {ModeId(2), "B"}};
    Start();
    PickComboEntry(1);
    ChooseInDialog("/home/u/Robot.acs");
    Click(Form1->Button1);
    ASSERT_TRUE(std::any_of(Log().begin(), Log().end(), [](const std::string& line) {
        return line.rfind("Load(MyAgent, VT_BSTR:/home/u/Robot.acs)", 0) == 0;
    }));
    Log().clear();
    TypeIntoCombo("x");
    EXPECT_TRUE(ModeCalls(Log()).empty());
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1);
    // The typed letter lands behind the picked text B, and the result matches no entry, hence
    // index -1.
    EXPECT_EQ(Form1->ComboBox1->Text(), "Bx");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProgramTest, ArrowKeysInTheOpenModeListApplyEachModeTheHighlightMovesTo) {
    modes->modes = {{ModeId(1), "A"}, {ModeId(2), "B"}, {ModeId(3), "C"}};
    Start();
    QAbstractItemView* list = OpenComboDropDown();
    // Four keys give three calls: the highlight goes from A to B, then to C, stays on C at the end
    // of the list, and goes back to B.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        PressKey(list, key);
    }
    PressKey(list, Qt::Key_Escape);
    EXPECT_EQ(ModeCalls(Log()), (std::vector<std::string>{"TTSModeID(" + ModeText(2) + ")",
                                                          "TTSModeID(" + ModeText(3) + ")",
                                                          "TTSModeID(" + ModeText(2) + ")"}));
    EXPECT_EQ(Form1->ComboBox1->Text(), "B");
}

TEST_F(ProgramTest, AModeGoneSinceStartUpChangesNothing) {
    modes->modes = {{ModeId(1), "A"}, {ModeId(2), "B"}};
    Start();
    // The box still offers two entries but a fresh enumeration now holds one, so skipping 1 leaves
    // nothing to fetch.
    modes->modes.pop_back();
    PickComboEntry(1);
    EXPECT_TRUE(ModeCalls(Log()).empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProgramTest, ARejectedModeOrAMissingCharacterIsNotReported) {
    modes->modes = {{ModeId(1), "A"}};
    Start();
    agent->Fail("TTSModeID", E_INVALIDARG, u"Unknown mode");
    PickComboEntry(0);
    EXPECT_EQ(ModeCalls(Log()).size(), 1u);
    EXPECT_TRUE(Messages().empty());
    Finish();

    agent->Fail("Show", E_FAIL, u"Cannot show");
    agent->Fail("Character", E_FAIL, u"Unknown ID");
    Start();
    presenter.record.messages.clear();
    // The failed start left the box empty, so an entry is added by hand to have something to pick.
    Form1->ComboBox1->Items().Add("A");
    PickComboEntry(0);
    EXPECT_TRUE(Messages().empty());
}
