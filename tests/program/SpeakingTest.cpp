// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

// Drives the form's edit box and Button3 and checks the speech calls that reach the scripted
// agent, in their exact order. The tests share the fixture's call log, which is cleared before the
// step under test so that start-up calls do not mix in. Request numbers carry on from start-up,
// which has used #1 for Load and #2 for Show.
TEST_F(ProgramTest, SpeakHandsOverTheWholeTextAndAnEmptyUrlWithoutStopping) {
    Start();
    Log().clear();
    TypeInto(Form1->RichEdit1, "Привет!\nSecond line\n\nlast");
    Click(Form1->Button3);
    TypeInto(Form1->RichEdit1, "");
    Click(Form1->Button3);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Speak(VT_BSTR:Привет!\nSecond line\n\nlast, VT_BSTR:) -> request#3",
                         "~request#2",
                         "Speak(VT_BSTR:, VT_BSTR:) -> request#4",
                         "~request#3",
                     }));
    Log().clear();
    PickListItem(0);
    EXPECT_EQ(Log().front(), "Stop(VT_DISPATCH:request#4)") << "a later play stops the speech";
}

TEST_F(ProgramTest, AFailingSpeakKeepsTheEarlierRequest) {
    Start();
    agent->Fail("Speak", E_FAIL, u"No voice");
    Click(Form1->Button3);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"No voice"}));
    // The failed call left no new request behind, so the next Stop must still name request#2, the
    // one Show returned.
    agent->failures.clear();
    Log().clear();
    PickListItem(0);
    EXPECT_EQ(Log().front(), "Stop(VT_DISPATCH:request#2)");
}

TEST_F(ProgramTest, SpeakingWithNoCharacterSaysSoAndCallsNothing) {
    agent->Fail("Load", E_FAIL, u"Нет файла");
    Start();
    presenter.record.messages.clear();
    Log().clear();
    Click(Form1->Button3);
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("No character is loaded"), std::string::npos);
}
