// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

// Checks start-up and closing against the log of agent calls: the character is loaded, its
// animations are listed, it is shown, and the speech modes are listed after that. A failure
// scripted before Start breaks off the sequence at a chosen step, and the parameterised test then
// checks what the earlier steps left in place. Without the agent control there is no window and
// Run returns 1. The closing tests look at the log from Unload onwards.
TEST_F(ProgramTest, StartUpLoadsListsAndShowsTheDefaultCharacter) {
    fake::ModeScript& m = *modes;
    m.modes = {{GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, "English (test)"}};
    Start();
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "SavedState(00 03 00 00 4F 03 00 00 4F 03 00 00)",
                         "Load(MyAgent, VT_BSTR:Genie.acs) -> request#1",
                         "~request#1",
                         "Character(MyAgent)",
                         "AnimationNames",
                         "Reset",
                         "Show(VT_I4:0) -> request#2",
                     }));
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave", "Greet"}));
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{"English (test)"}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Form1->Window()->windowTitle(), "Form1");
}

// One start-up step that fails and the state it must leave: whether the character is already held,
// whether the animation list is filled, and the one message shown.
struct StartupFailure {
    const char* name;
    const char* operation;
    bool characterSet;
    bool listFilled;
    const char* message;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const StartupFailure& c, std::ostream* out) { *out << c.name; }
};

class StartupFailureTest : public ProgramTest,
                           public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailureTest, OneReportThenTheWindowOpensWithWhatTheEarlierStepsDid) {
    const StartupFailure& c = GetParam();
    modes->modes = {{GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, "English (test)"}};
    // These two steps ask for an interface, so a flag on the agent makes them fail, and the
    // message is the system's text for that status.
    if (std::string(c.operation) == "QueryEx") {
        agent->characterAnswersEx = false;
    } else if (std::string(c.operation) == "EnumVariant") {
        agent->enumeratorAnswersEnumVariant = false;
    } else {
        // The full stop, spaces and line break at the end must be gone from the message shown,
        // which reads "The control refused".
        agent->Fail(c.operation, E_FAIL, u"The control refused.  \r\n");
    }
    // Starts as true so that the check below fails if no report came at all.
    bool windowVisibleDuringReport = true;
    presenter.record.onMessage = [&](const testing_toolkit::ShownMessage&) {
        windowVisibleDuringReport = Form1 && Form1->Visible();
    };
    Start();

    ASSERT_NE(Form1, nullptr);
    // An ASSERT, because the checks below index the first message.
    ASSERT_EQ(Messages(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(presenter.record.messages[0].caption, Application->Title());
    EXPECT_EQ(presenter.record.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(windowVisibleDuringReport) << "the report comes before the window is shown";
    EXPECT_EQ(bool(TForm1Probe::Character()), c.characterSet);
    EXPECT_FALSE(TForm1Probe::LastRequest());
    EXPECT_EQ(ListItems().empty(), !c.listFilled);
    EXPECT_TRUE(ComboItems().empty()) << "the speech modes are not listed after a failure";
    EXPECT_FALSE(TForm1Probe::ModeEnumerator());
}

// The rows follow the order of the steps: from AnimationNames on the character is held, and only a
// failure at Show finds the list filled. The row's name also ends the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachStep, StartupFailureTest,
    ::testing::Values(
        StartupFailure{"Characters", "Characters", false, false, "The control refused"},
        StartupFailure{"Load", "Load", false, false, "The control refused"},
        StartupFailure{"Character", "Character", false, false, "The control refused"},
        StartupFailure{"QueryEx", "QueryEx", false, false, "Interface not supported"},
        StartupFailure{"AnimationNames", "AnimationNames", true, false, "The control refused"},
        StartupFailure{"NewEnum", "NewEnum", true, false, "The control refused"},
        StartupFailure{"EnumVariant", "EnumVariant", true, false, "Interface not supported"},
        StartupFailure{"Show", "Show", true, true, "The control refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AFailingStatusWithoutDescriptionTakesTheSystemTextOrTheCode) {
    agent->Fail("Load", REGDB_E_CLASSNOTREG);
    Start();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Class not registered"}));
    Finish();

    presenter.record.messages.clear();
    // This status has no system text, so the message falls back to the code in hexadecimal.
    agent->Fail("Load", MakeHResult(0x80041234));
    Start();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"OLE error 80041234"}));
}

TEST_F(ProgramTest, WithoutTheAgentControlTheWindowIsNeverMadeAndTheProgramEndsWithOne) {
    // Takes the control's class away, so creating it fails before there is a form to show.
    agentRegistration.reset();
    Start();
    EXPECT_EQ(Form1, nullptr);
    ASSERT_EQ(presenter.record.messages.size(), 1u);
    EXPECT_EQ(presenter.record.messages[0].caption, "Application Error");
    EXPECT_NE(presenter.record.messages[0].text.find("Class not registered"), std::string::npos);
    EXPECT_EQ(Application->Run(), 1);
    EXPECT_TRUE(CallsFrom(Log(), "Load(MyAgent, VT_BSTR:Genie.acs) -> request#1").empty());
    application.reset();
}

TEST_F(ProgramTest, ClosingUnloadsThenReleasesTheReferencesAfterTheControl) {
    Start();
    Finish();
    EXPECT_EQ(exitCode, 0);
    const std::vector<std::string> tail = CallsFrom(Log(), "Unload(MyAgent)");
    ASSERT_FALSE(tail.empty());
    // The request still held at the end is #2, from Show; it and the character are let go only
    // after Close.
    EXPECT_EQ(tail, (std::vector<std::string>{"Unload(MyAgent)", "Close(1)", "~request#2",
                                              "~character"}));
}

TEST_F(ProgramTest, ClosingUnloadsEvenWhenNoLoadSucceeded) {
    agent->Fail("Load", E_FAIL, u"No such file");
    Start();
    Finish();
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(CallsFrom(Log(), "Unload(MyAgent)").empty());
}

TEST_F(ProgramTest, AFailingUnloadOnCloseIsReportedAndTheProgramStillEnds) {
    Start();
    agent->Fail("Unload", E_FAIL, u"Cannot unload");
    Finish();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot unload"}));
}
