// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace {
// The tests expect this path back unchanged in the logged Load call.
const std::string kPath = "/home/user/characters/Robot.acs";
}

TEST_F(ProgramTest, CancellingTheDialogChangesNothing) {
    Start();
    Log().clear();
    // No value stands for a cancelled dialog. The answer is queued before the click because the
    // dialog takes it while the click is handled.
    ChooseInDialog(std::nullopt);
    Click(Form1->Button1);
    ASSERT_EQ(presenter.record.dialogs.size(), 1u);
    const OpenDialogOptions& dialog = presenter.record.dialogs[0];
    EXPECT_EQ(dialog.filters,
              (std::vector<std::pair<std::string, std::string>>{{"Agent characters", "*.acs"}}));
    EXPECT_TRUE(dialog.hideReadOnly);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave", "Greet"}));
}

TEST_F(ProgramTest, OpeningUnloadsTheShownCharacterAndLoadsTheChosenPathUnderTheSameId) {
    Start();
    Log().clear();
    // Changed after Start, so the new names can reach the list box only if it is filled again
    // after the load.
    agent->animationNames = {Name(u"Beep"), Name(u"Roll")};
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    // The whole log is compared, so the order counts. The request from Load is released at once,
    // while the one from Show is kept, and request 2 goes only after request 4 has taken its
    // place.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Unload(MyAgent)",
                         "Load(MyAgent, VT_BSTR:" + kPath + ") -> request#3",
                         "~request#3",
                         "Character(MyAgent)",
                         "~character",
                         "AnimationNames",
                         "Reset",
                         "Show(VT_I4:0) -> request#4",
                         "~request#2",
                     }));
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Beep", "Roll"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ProgramTest, AfterAFailedLoadTheOldNamesStayAndTheNextOpenUnloadsFirst) {
    Start();
    agent->Fail("Load", E_FAIL, u"Файл персонажа «bad.acs» не читается.");
    ChooseInDialog("/tmp/bad.acs");
    Click(Form1->Button1);
    // The scripted text ends in a full stop and the message shown doesn't: the program drops it.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Файл персонажа «bad.acs» не читается"}));
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave", "Greet"}));
    EXPECT_TRUE(TForm1Probe::Character()) << "stale: still the unloaded character";

    agent->failures.clear();
    Log().clear();
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    ASSERT_FALSE(Log().empty());
    // The character reference outlives the failed load, and a held reference is what makes the
    // next open begin with Unload.
    EXPECT_EQ(Log().front(), "Unload(MyAgent)");
}

// A failed start leaves no character held, so there is nothing to unload. The failed Load made no
// request either, so this one is number 1.
TEST_F(ProgramTest, TheFirstOpenAfterAFailedStartUpMakesNoUnload) {
    agent->Fail("Load", E_FAIL, u"Нет файла");
    Start();
    agent->failures.clear();
    Log().clear();
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "Load(MyAgent, VT_BSTR:" + kPath + ") -> request#1");
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave", "Greet"}));
}

TEST_F(ProgramTest, ACharacterWithoutTheExtendedInterfaceLeavesNoCharacterAndNoUnloadNext) {
    Start();
    // Load still succeeds, but the character doesn't offer the interface the window needs. The
    // reference ends up empty, so the next open goes straight to Load.
    agent->characterAnswersEx = false;
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Interface not supported"}));
    EXPECT_FALSE(TForm1Probe::Character());

    agent->characterAnswersEx = true;
    Log().clear();
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().rfind("Load(", 0), 0u);
}

// The new character is loaded but Show gives no request, so request 2 from start-up stays the last
// one, and playing an animation stops it first.
TEST_F(ProgramTest, AFailedShowKeepsTheOldRequestWhichTheNextPlayStops) {
    Start();
    agent->Fail("Show", E_FAIL, u"Cannot show");
    ChooseInDialog(kPath);
    Click(Form1->Button1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot show"}));
    agent->failures.clear();
    Log().clear();
    PickListItem(0);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "Stop(VT_DISPATCH:request#2)");
}
