// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include <QListWidget>

// Checks how the list of animations is filled from a scripted agent, and which calls clicks and
// keys in the list then cause. A test sets names or failures on the agent, calls Start, acts on
// the list, and compares its items, the messages or the log of calls. Requests are numbered in the
// log, so a test can tell which one is stopped, replaced or released. Most click tests clear the
// log after Start, which leaves only the calls they caused.
struct WalkCase {
    const char* name;
    std::vector<OleVariant> elements;
    // Zero-based position at which the enumerator's Next fails, or -1 for never: with 1, the first
    // element is still listed and the second is not.
    int nextFailsAt;
    std::vector<std::string> listed;

    friend void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }
};

class AnimationWalkTest : public ProgramTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(AnimationWalkTest, ListsEachNonEmptyNameInTheEnumeratorsOrder) {
    // The agent must be scripted before Start, because the list is filled during start-up.
    agent->animationNames = GetParam().elements;
    agent->nextFailsAt = GetParam().nextFailsAt;
    Start();
    EXPECT_EQ(ListItems(), GetParam().listed);
    // This holds for the failing Next too: it ends the list without a report, unlike an element
    // that cannot be made text, tested below.
    EXPECT_TRUE(Messages().empty());
}

// In EmptyElementsSkipped, five elements give two rows: the empty variant, the null and the empty
// string are passed over without ending the walk. A number is not skipped but listed as its text.
INSTANTIATE_TEST_SUITE_P(
    Walks, AnimationWalkTest,
    ::testing::Values(WalkCase{"NoAnimations", {}, -1, {}},
                      WalkCase{"EmptyElementsSkipped",
                               {OleVariant(), OleVariant(WideString(u"Wave")), OleVariant::Null(),
                                OleVariant(WideString(u"")), OleVariant(WideString(u"Greet"))},
                               -1,
                               {"Wave", "Greet"}},
                      WalkCase{"DuplicatesAndOrderKept",
                               {OleVariant(WideString(u"Wave")), OleVariant(WideString(u"Alert")),
                                OleVariant(WideString(u"Wave"))},
                               -1,
                               {"Wave", "Alert", "Wave"}},
                      WalkCase{"NonAsciiNames",
                               {OleVariant(WideString(u"Приветствие")),
                                OleVariant(WideString(u"Ünïcode"))},
                               -1,
                               {"Приветствие", "Ünïcode"}},
                      WalkCase{"NumbersAreText", {OleVariant(42)}, -1, {"42"}},
                      WalkCase{"AFailingNextEndsTheWalk",
                               {OleVariant(WideString(u"Wave")), OleVariant(WideString(u"Greet"))},
                               1,
                               {"Wave"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An object reference has no text form, so the conversion fails at the second element. Wave is
// already listed by then, Greet is never reached, and the failure is reported once.
TEST_F(ProgramTest, AnElementWithoutTextEndsTheFillWithWhatWasListed) {
    agent->animationNames = {OleVariant(WideString(u"Wave")), OleVariant::Dispatch(nullptr),
                             OleVariant(WideString(u"Greet"))};
    Start();
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave"}));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(TForm1Probe::LastRequest()) << "the show step was not reached";
}

TEST_F(ProgramTest, AFailureBeforeTheClearKeepsThePreviousCharactersNames) {
    Start();
    agent->Fail("AnimationNames", E_FAIL, u"No names");
    // The new name differs from the old ones, so a list that was refilled after all would show
    // Beep.
    agent->animationNames = {Name(u"Beep")};
    ChooseInDialog("/tmp/Robot.acs");
    Click(Form1->Button1);
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Wave", "Greet"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"No names"}));
}

TEST_F(ProgramTest, AClickStopsTheLastRequestThenPlaysThePickedName) {
    Start();
    // Drops the start-up calls. The last request they left is request#2, which the first click has
    // to stop.
    Log().clear();
    PickListItem(1);
    // The same row again: picking an animation that is already selected must still play it.
    PickListItem(1);
    // The order matters: the old request is stopped first, but released only once Play has
    // returned the new one that takes its place.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Stop(VT_DISPATCH:request#2)",
                         "Play(Greet) -> request#3",
                         "~request#2",
                         "Stop(VT_DISPATCH:request#3)",
                         "Play(Greet) -> request#4",
                         "~request#3",
                     }));
}

TEST_F(ProgramTest, WithNoRequestYetStopGetsAnEmptyDispatchReference) {
    // A successful Show leaves the first request to stop; when it fails there is none, and Stop
    // still gets a dispatch argument, only a null one.
    agent->Fail("Show", E_FAIL, u"Cannot show");
    Start();
    agent->failures.clear();
    Log().clear();
    PickListItem(0);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "Stop(VT_DISPATCH:null)");
}

TEST_F(ProgramTest, ArrowKeysPlayEachAnimationTheSelectionMovesTo) {
    agent->animationNames = {Name(u"A"), Name(u"B"), Name(u"C")};
    Start();
    // Gives the keys a row to start from. It plays A as request#3, so that is the request the
    // first Down stops.
    PickListItem(0);
    Log().clear();
    auto* list = static_cast<QListWidget*>(Form1->ListBox1->Widget());
    PressKey(list, Qt::Key_Down);
    PressKey(list, Qt::Key_Down);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Stop(VT_DISPATCH:request#3)",
                         "Play(B) -> request#4",
                         "~request#3",
                         "Stop(VT_DISPATCH:request#4)",
                         "Play(C) -> request#5",
                         "~request#4",
                     }));
}

TEST_F(ProgramTest, ACtrlClickOnTheSelectedAnimationPlaysItAgain) {
    agent->animationNames = {Name(u"A"), Name(u"B")};
    Start();
    PickListItem(0);
    Log().clear();
    // In Qt lists Ctrl with a click can toggle a selected row off; here the row must stay selected
    // and play as with a plain click.
    ClickListItem(0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Stop(VT_DISPATCH:request#3)",
                                               "Play(A) -> request#4", "~request#3"}));
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);
}

TEST_F(ProgramTest, TheUserCannotUnselectTheAnimationOrPlayOneWithAnotherButton) {
    agent->animationNames = {Name(u"A"), Name(u"B")};
    Start();
    PickListItem(0);
    Log().clear();
    auto* list = static_cast<QListWidget*>(Form1->ListBox1->Widget());
    // Ctrl+Space is the keyboard's way to toggle the current row, so it must neither clear the
    // selection nor play anything.
    PressKey(list, Qt::Key_Space, Qt::ControlModifier);
    ClickListItem(1, Qt::RightButton, {});
    ClickListItem(1, Qt::MiddleButton, {});
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);
}

TEST_F(ProgramTest, AFailingPlayKeepsTheStoppedRequestForTheNextClick) {
    Start();
    // Stop succeeds and only Play fails, so no new request replaces request#2. It stays the last
    // one, and the next click stops it again.
    agent->Fail("Play", E_FAIL, u"Unknown animation \"Greet\"");
    PickListItem(1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Unknown animation \"Greet\""}));
    agent->failures.clear();
    Log().clear();
    PickListItem(0);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "Stop(VT_DISPATCH:request#2)");
}

TEST_F(ProgramTest, AFailingStopPlaysNothing) {
    Start();
    agent->Fail("Stop", E_FAIL, u"Cannot stop");
    Log().clear();
    PickListItem(0);
    // The lone entry shows that the failure leaves the click's handler before Play is called.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Stop(VT_DISPATCH:request#2)"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot stop"}));
}

TEST_F(ProgramTest, PlayingWithNoCharacterSaysSoAndCallsNothing) {
    agent->Fail("Load", E_FAIL, u"Нет файла");
    agent->animationNames = {};
    Start();
    // Start-up has its own failure to report; without this the count of one below would not be the
    // click's alone.
    presenter.record.messages.clear();
    Log().clear();
    // The agent offers no names here, so a row is put in by hand to have something to pick.
    Form1->ListBox1->Items().Add("Wave");
    PickListItem(0);
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("No character is loaded"), std::string::npos);
}

TEST_F(ProgramTest, AClickWithNothingSelectedStopsThenFailsOnTheIndex) {
    Start();
    Log().clear();
    // The handler is called directly, because a real click on a row would select it and the index
    // would no longer be -1.
    DispatchEvent([] { Form1->ListBox1Click(nullptr); });
    // Stop is logged although the index fails, so the selection is read only after the stop. The
    // stopped request is kept, as the last check shows.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Stop(VT_DISPATCH:request#2)"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"List index out of bounds (-1)"}));
    EXPECT_TRUE(TForm1Probe::LastRequest());
}
