#include "ProgramFixture.h"

#include "com/Guid.h"

namespace {

GUID ModeId(std::uint32_t n) {
    return GUID{n, 0xABCD, 0x11EF, {0x80, 0x12, 0, 0, 0, 0, 0, 0x0F}};
}

std::string ModeText(std::uint32_t n) {
    return fake::Narrow(StringFromGUID(ModeId(n)));
}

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
    EXPECT_EQ(modes->log, (std::vector<std::string>{"Release#1", "Create#2", "Reset#2", "Skip#2(1)",
                                                    "Next#2 -> 1"}));
}

TEST_F(ProgramTest, PickingTheSameEntryTwiceReleasesTheFirstEnumeratorBeforeTheSecond) {
    modes->modes = {{ModeId(7), "Only"}};
    Start();
    PickComboEntry(0);
    modes->log.clear();
    PickComboEntry(0);
    EXPECT_EQ(modes->log.front(), "Release#2");
    EXPECT_EQ(modes->log[1], "Create#3");
    EXPECT_EQ(ModeCalls(Log()), (std::vector<std::string>{"TTSModeID(" + ModeText(7) + ")",
                                                          "TTSModeID(" + ModeText(7) + ")"}));
    EXPECT_EQ(CallsFrom(modes->log, "Skip#3(0)").size(), 2u);
}

TEST_F(ProgramTest, TypingIntoTheModeBoxChangesNothing) {
    modes->modes = {{ModeId(1), "English"}};
    Start();
    TypeIntoCombo("Eng");
    EXPECT_TRUE(ModeCalls(Log()).empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(CallsFrom(modes->log, "Skip#2(0)").empty()) << "no Skip for index -1";
}

TEST_F(ProgramTest, AModeGoneSinceStartUpChangesNothing) {
    modes->modes = {{ModeId(1), "A"}, {ModeId(2), "B"}};
    Start();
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
    Form1->ComboBox1->Items().Add("A");
    PickComboEntry(0);
    EXPECT_TRUE(Messages().empty());
}
