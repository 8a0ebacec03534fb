// SPDX-License-Identifier: GPL-3.0-or-later
// Requests of one character on the manual clock: order, Stop, return and exit frames, loops
// that give way, idles and the resting loop between them.
#include "EngineTest.h"

#include <QTest>

#include <set>

namespace enginetest {
namespace {

// Drives the engine through its COM interfaces and checks request status, shown animation and
// frame number as time moves. A test queues work with Play, Show, Hide or Speak, moves the clock
// with Advance and reads the result, so what changes without an Advance in between happened inside
// the call itself. The first fixture starts with a visible character and nothing queued. Tests
// that need another model replace services_.loader before loading, because the loader builds the
// model. The figures in milliseconds depend on the tester's animations: Nod is over after 200,
// Wave after about 300 plus 100 for its return.
class RequestQueueTest : public EngineTest {
protected:
    // A Show given 1 completes without the clock moving, so a test's first Play finds nothing
    // ahead of it. If an ASSERT fails here, GoogleTest skips the test body, which is why the tests
    // use character_ without checking it.
    void SetUp() override {
        character_ = LoadTester();
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
        ASSERT_EQ(Status(show), RequestComplete);
    }
    // Lets go of the character before the destructors of the fixture run.
    void TearDown() override { character_ = nullptr; }

    ComPtr<IAgentCtlCharacterEx> character_;
};

TEST_F(RequestQueueTest, RequestsRunInOrderEachAfterTheLastEnds) {
    const ComPtr<IAgentCtlRequest> first = Play(character_, u"Nod");
    const ComPtr<IAgentCtlRequest> second = Play(character_, u"Wave");
    // No Advance has happened yet: the first request starts within Play itself, while the second
    // has to wait.
    EXPECT_EQ(Status(first), RequestInProgress);
    EXPECT_EQ(Status(second), RequestPending);
    EXPECT_EQ(ShownAnimation(character_), "Nod");

    Advance(200);
    EXPECT_EQ(Status(first), RequestComplete);
    EXPECT_EQ(Status(second), RequestInProgress);
    EXPECT_EQ(ShownAnimation(character_), "Wave");
}

TEST_F(RequestQueueTest, RequestIdsDiffer) {
    LONG first = 0;
    LONG second = 0;
    // The temporary request lives until the end of the statement, so get_ID still has an object to
    // ask. Both ids start at 0, so calls that wrote nothing would fail the comparison.
    Play(character_, u"Nod")->get_ID(&first);
    Play(character_, u"Nod")->get_ID(&second);
    EXPECT_NE(first, second);
}

TEST_F(RequestQueueTest, PlayedAnimationReturnsThroughItsReturnAnimation) {
    const ComPtr<IAgentCtlRequest> wave = Play(character_, u"Wave");
    // The checks lie 10 ms to either side of Wave's end at about 300 ms: at 290 it still shows, at
    // 310 its return animation has taken over, and at 410 that has ended too.
    Advance(290);
    EXPECT_EQ(ShownAnimation(character_), "Wave");
    Advance(20);
    EXPECT_EQ(ShownAnimation(character_), "Rest");
    EXPECT_EQ(Status(wave), RequestInProgress) << "the return belongs to the request";
    Advance(100);
    EXPECT_EQ(Status(wave), RequestComplete);
}

TEST_F(RequestQueueTest, StopOfRunningRequestEndsItAndOnlyIt) {
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    const ComPtr<IAgentCtlRequest> wave = Play(character_, u"Wave");
    // Nod is a quarter through its 200 ms here, so the stop has to cut it short. Unlike Loop in
    // the exit frame test, it leaves nothing to play out, and Wave starts without another Advance.
    Advance(50);
    ASSERT_EQ(StopRequest(character_, nod), S_OK);
    EXPECT_EQ(Status(nod), RequestInterrupted);
    EXPECT_EQ(Status(wave), RequestInProgress) << "the next request starts at once";
    EXPECT_EQ(ShownAnimation(character_), "Wave");
}

// Three requests are queued so that the stopped one has a neighbour on either side. The running
// one must keep its timing, and the last one must move up into the gap.
TEST_F(RequestQueueTest, StopOfPendingRequestDropsItAndLeavesTheRest) {
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    const ComPtr<IAgentCtlRequest> wave = Play(character_, u"Wave");
    const ComPtr<IAgentCtlRequest> last = Play(character_, u"Nod");
    ASSERT_EQ(StopRequest(character_, wave), S_OK);
    EXPECT_EQ(Status(wave), RequestInterrupted);
    EXPECT_EQ(Status(nod), RequestInProgress);

    Advance(200);
    EXPECT_EQ(Status(nod), RequestComplete);
    EXPECT_EQ(Status(last), RequestInProgress);
    // Both neighbours play Nod, so the name alone proves little; together with the status of the
    // last request it shows that Wave was skipped.
    EXPECT_EQ(ShownAnimation(character_), "Nod");
    Advance(200);
    EXPECT_EQ(Status(wave), RequestInterrupted) << "a stopped request never runs";
}

TEST_F(RequestQueueTest, StopOfAFinishedRequestChangesNothing) {
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Advance(200);
    const ComPtr<IAgentCtlRequest> wave = Play(character_, u"Wave");
    // Stopping a request that is already over succeeds, keeps its status at complete rather than
    // interrupted, and must not hit the request running now.
    EXPECT_EQ(StopRequest(character_, nod), S_OK);
    EXPECT_EQ(Status(nod), RequestComplete);
    EXPECT_EQ(Status(wave), RequestInProgress);
}

TEST_F(RequestQueueTest, StoppedAnimationGoesThroughItsExitFrames) {
    const ComPtr<IAgentCtlRequest> loop = Play(character_, u"Loop");
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    ASSERT_EQ(StopRequest(character_, loop), S_OK);
    // The status changes at once although the animation is still on screen. The next request
    // therefore waits for the picture to finish, not for the status of the one before it.
    EXPECT_EQ(Status(loop), RequestInterrupted);
    EXPECT_EQ(ShownAnimation(character_), "Loop");
    EXPECT_EQ(DisplayOf(character_).ShownFrame(), 2) << "the exit frame";
    EXPECT_EQ(Status(nod), RequestPending) << "waits for the exit frames";
    // Long enough for the exit frame to run out, after which the waiting request starts by itself.
    Advance(110);
    EXPECT_EQ(ShownAnimation(character_), "Nod");
}

TEST_F(RequestQueueTest, LoopingAnimationGivesWayToTheNextRequestThroughItsExit) {
    const ComPtr<IAgentCtlRequest> loop = Play(character_, u"Loop");
    Advance(1000);
    EXPECT_EQ(Status(loop), RequestInProgress) << "loops while nothing waits";

    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    std::vector<int> frames;
    // Moves in steps of 10 ms to catch the frame shown just before the change. The limit of 40
    // steps, 400 ms in all, ends the test even if the loop never gives way.
    for (int step = 0; step < 40 && Status(nod) == RequestPending; ++step) {
        Advance(10);
        // The step that starts Nod is left out, so the last number recorded is the last frame of
        // Loop that was seen.
        if (ShownAnimation(character_) == "Loop") {
            frames.push_back(DisplayOf(character_).ShownFrame());
        }
    }
    EXPECT_EQ(Status(loop), RequestComplete);
    EXPECT_EQ(Status(nod), RequestInProgress);
    // Has to be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), 2) << "left through the exit frame";
}

TEST_F(RequestQueueTest, SpeakingAnimationPlayedByNamePlaysOnce) {
    const ComPtr<IAgentCtlRequest> speak = Play(character_, u"Speak");
    // At 150 ms the second frame is up and at 210 ms the request is over. Had the animation
    // looped, it would still be in progress then.
    Advance(150);
    EXPECT_EQ(Status(speak), RequestInProgress);
    EXPECT_EQ(DisplayOf(character_).ShownFrame(), 1);
    Advance(60);
    EXPECT_EQ(Status(speak), RequestComplete) << "its loop is for speech only";
}

TEST_F(RequestQueueTest, IdleGivesWayAtOnceToARequest) {
    // Up to 300 steps of 100 ms give 30 seconds, more than the longest rest of 25 seconds before
    // an idle. The loop ends on the step that first shows the idle, so the request arrives while
    // it plays.
    for (int step = 0; step < 300 && ShownAnimation(character_) != "Idle"; ++step) {
        Advance(100, 100);
    }
    ASSERT_EQ(ShownAnimation(character_), "Idle");
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    EXPECT_EQ(Status(nod), RequestInProgress);
    EXPECT_EQ(ShownAnimation(character_), "Nod");
}

TEST_F(RequestQueueTest, NoIdleWhileTheUserDrags) {
    engine::CharacterWindow* window = DisplayOf(character_).Window();
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(window->Held());
    // Idle is a short animation, due after 12 seconds of rest at the latest, so 20 seconds would
    // bring one if holding the character did not prevent it.
    Advance(20000, 100);
    EXPECT_NE(ShownAnimation(character_), "Idle");

    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    // The shortest rest is 6 seconds, so none can end within 2.5 seconds of the release. If the 20
    // seconds of holding counted as rest, an idle would be overdue and would show here.
    Advance(2500, 100);
    EXPECT_NE(ShownAnimation(character_), "Idle") << "the rest starts afresh after a drag";
}

TEST_F(RequestQueueTest, NoIdleWhileHidden) {
    ComPtr<IAgentCtlRequest> hide;
    ASSERT_EQ(character_->Hide(OleVariant(1).Raw(), hide.Put()), S_OK);
    // Again well past the 12 seconds within which a visible character would have played its idle.
    Advance(20000, 100);
    EXPECT_NE(ShownAnimation(character_), "Idle");
}

TEST_F(RequestQueueTest, ShowAndHidePlayTheirStateAnimations) {
    ComPtr<IAgentCtlRequest> hide;
    ASSERT_EQ(character_->Hide(OleVariant(0).Raw(), hide.Put()), S_OK);
    EXPECT_EQ(ShownAnimation(character_), "Hide");
    // Starts as the opposite of the expected answer, so a get_Visible that wrote nothing would
    // fail the check.
    BOOL visible = 0;
    character_->get_Visible(&visible);
    EXPECT_TRUE(visible) << "visible while the hiding animation plays";
    // The state animations take about 200 ms. Visibility ends with the hiding animation, whereas
    // the Show further down makes the window visible before its animation has played.
    Advance(210);
    character_->get_Visible(&visible);
    EXPECT_FALSE(visible);
    EXPECT_FALSE(DisplayOf(character_).Window()->isVisible());
    EXPECT_EQ(Status(hide), RequestComplete);

    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    EXPECT_EQ(ShownAnimation(character_), "Show");
    EXPECT_TRUE(DisplayOf(character_).Window()->isVisible());
    Advance(210);
    EXPECT_EQ(Status(show), RequestComplete);
}

TEST_F(RequestQueueTest, AWindowManagersCloseHidesAtOnceAndWhatWaitsPlaysHidden) {
    engine::CharacterWindow* window = DisplayOf(character_).Window();
    ComPtr<IAgentCtlRequest> speech;
    // The speech keeps the queue busy: it ends when the test marks its script as finished, so Nod
    // stays pending for as long as the test needs.
    ASSERT_EQ(character_->Speak(OleVariant(WideString(u"A long text")).Raw(),
                                OleVariant(WideString(u"")).Raw(), speech.Put()),
              S_OK);
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Advance(100);
    // Qt's close() returns false when the close event is refused. The character hides all the
    // same, and the window object stays valid for the Show at the end.
    EXPECT_FALSE(window->close()) << "the window stays for the next show";
    BOOL visible = 1;
    character_->get_Visible(&visible);
    EXPECT_FALSE(visible) << "hidden at once";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Status(speech), RequestInProgress);
    EXPECT_FALSE(speaker_->scripts.back()->stopped) << "the speech goes on";
    EXPECT_EQ(Status(nod), RequestPending) << "what waits stays queued";

    // Ends the speech by hand. The engine notices during the next Advance, whose 300 ms also leave
    // room for Nod's 200.
    speaker_->scripts.back()->progress.finished = true;
    Advance(300);
    EXPECT_EQ(Status(speech), RequestComplete);
    EXPECT_EQ(Status(nod), RequestComplete) << "played hidden, as after a hide";
    EXPECT_FALSE(window->isVisible());

    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    EXPECT_EQ(ShownAnimation(character_), "Show");
    EXPECT_TRUE(window->isVisible());
    Advance(210);
    EXPECT_EQ(Status(show), RequestComplete);
    character_->get_Visible(&visible);
    EXPECT_TRUE(visible);
}

TEST_F(RequestQueueTest, FastShowAfterAHideStandsInTheRestPose) {
    ComPtr<IAgentCtlRequest> request;
    ASSERT_EQ(character_->Hide(OleVariant(0).Raw(), request.Put()), S_OK);
    Advance(210);
    ASSERT_EQ(ShownAnimation(character_), "Hide");
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), request.Put()), S_OK);
    EXPECT_EQ(ShownAnimation(character_), "Show");
    // No Advance follows the Show, so the frame checked is the one the fast show sets directly,
    // not one reached by playing.
    EXPECT_EQ(DisplayOf(character_).ShownFrame(), 1) << "where showing ends";
}

TEST_F(RequestQueueTest, PlayOfAnUnknownAnimationFailsNamingIt) {
    ComPtr<IAgentCtlRequest> request;
    EXPECT_TRUE(FAILED(character_->Play(WideString(u"Dance").Get(), request.Put())));
    const std::u16string error = LastError();
    // The message has to name the missing animation, and the request pointer stays null, so a
    // caller has nothing to wait for.
    EXPECT_NE(error.find(u"Dance"), std::u16string::npos);
    EXPECT_EQ(request, nullptr);
}

TEST_F(RequestQueueTest, StopEndsOnlyThisCharactersRequests) {
    // Stop tells two kinds of argument apart. A null reference or another character's request
    // succeeds and changes nothing, while an object that is no request, or a plain number, fails
    // with an error.
    EXPECT_EQ(character_->Stop(OleVariant::Dispatch(nullptr).Raw()), S_OK)
        << "an empty reference stops nothing";

    // A second character from the same file under its own name, so the two differ in their queues
    // and not in their animations.
    ASSERT_EQ(Load(u"Other", u"/fake/tester.acs"), S_OK);
    ComPtr<IAgentCtlCharacter> other;
    ASSERT_EQ(Characters()->Character(WideString(u"Other").Get(), other.Put()), S_OK);
    ComPtr<IAgentCtlRequest> foreign;
    ASSERT_EQ(other->Play(WideString(u"Nod").Get(), foreign.Put()), S_OK);
    EXPECT_EQ(StopRequest(character_, foreign), S_OK) << "another's request: nothing to stop";
    EXPECT_EQ(Status(foreign), RequestInProgress);

    EXPECT_TRUE(FAILED(character_->Stop(OleVariant::Dispatch(other.Get()).Raw())))
        << "a character is not a request";
    // Read before the next call that fails, so the text can come only from the character passed as
    // a request.
    EXPECT_FALSE(LastError().empty());
    EXPECT_TRUE(FAILED(character_->Stop(OleVariant(3).Raw())));
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

using IdleTest = EngineTest;
using RealClockTest = EngineTest;

// An idle comes after a rest while nothing is queued: a long one after 12 to 25 seconds, one of a
// second at most (a blink) after 6 to 12; each load draws its own rests.
TEST_F(IdleTest, IdleAnimationPlaysAfterARestThatSuitsItsLength) {
    // The two cases sit on either side of the one second limit: 11 frames of 100 ms make 1100 ms,
    // a long idle, while 10 make exactly 1000 ms and still count as a blink.
    struct Case {
        int frames;
        std::int64_t restMinMs;
        std::int64_t restMaxMs;
    };
    // Captured by reference, so the one loader builds whichever length the current case has set
    // before loading.
    int frames = 0;
    services_.loader =
        [&frames](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        charfile::CharacterModel model = TesterModel();
        charfile::Animation daydream;
        daydream.name = "Daydream";
        daydream.frames = std::vector(frames, model.Find("Idle")->frames.front());
        model.animations.push_back(daydream);
        // Replaces the tester's own idles, so Daydream is the one idle that can come up.
        model.states.idling = {"Daydream"};
        return std::unique_ptr<engine::FrameSource>(Tester(std::move(model)));
    };
    for (const Case& c : {Case{11, 12000, 25000}, Case{10, 6000, 12000}}) {
        // Several loads check the range against several drawn rests instead of one.
        for (int load = 0; load < 4; ++load) {
            SCOPED_TRACE(testing::Message() << c.frames << " frames of 100 ms, load " << load);
            frames = c.frames;
            const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
            ComPtr<IAgentCtlRequest> show;
            ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
            const std::int64_t shownMs = clock_->NowMs();
            // Stays at -1 if no idle comes within the 30 seconds of the loop, and then fails the
            // lower bound.
            std::int64_t idledMs = -1;
            for (int step = 0; step < 300 && idledMs < 0; ++step) {
                Advance(100, 100);
                if (ShownAnimation(character) == "Daydream") {
                    idledMs = clock_->NowMs() - shownMs;
                }
            }
            EXPECT_GE(idledMs, c.restMinMs);
            // The animation is looked at every 100 ms, so an idle that starts at the limit may be
            // seen up to one step late.
            EXPECT_LE(idledMs, c.restMaxMs + 100);
            // Frees the name for the next round, which loads the character again.
            ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
        }
    }
}

TEST_F(IdleTest, ALoopingIdlePlaysItsLoopOnceAndEnds) {
    services_.loader = [](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        charfile::CharacterModel model = TesterModel();
        model.states.idling = {"Loop"};
        return std::unique_ptr<engine::FrameSource>(Tester(std::move(model)));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    for (int step = 0; step < 300 && ShownAnimation(character) != "Loop"; ++step) {
        Advance(100, 100);
    }
    ASSERT_EQ(ShownAnimation(character), "Loop");
    // Frame 2 is the exit frame, which lies outside the loop, so it shows that the idle left its
    // loop instead of going round again.
    Advance(300);
    EXPECT_EQ(DisplayOf(character).ShownFrame(), 2) << "left through its exit, not looping";
}

// A character with a resting loop: two frames of 250 ms that draw different pictures, round
// and round; `lengthMs` 0 makes them frames of no length.
class RestingTest : public EngineTest {
protected:
    void TearDown() override { character_ = nullptr; }

    // Makes Breathe from a copy of Loop, so Loop itself stays as it was. The last frame, Loop's
    // exit, is removed, and the exit links are cleared because they would lead to a frame that is
    // gone. The length is captured by value, since the loader is kept in services_ after this
    // method returns. The checks are EXPECT, as GoogleTest's ASSERT does not compile in a function
    // that returns a value.
    ComPtr<IAgentCtlCharacterEx> LoadResting(int lengthMs) {
        services_.loader =
            [lengthMs](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
            charfile::CharacterModel model = TesterModel();
            charfile::Animation breathe = *model.Find("Loop");
            breathe.name = "Breathe";
            breathe.frames.pop_back();
            for (charfile::Frame& frame : breathe.frames) {
                frame.durationMs = lengthMs;
                frame.exitFrame.reset();
            }
            model.animations.push_back(breathe);
            model.states.resting = "Breathe";
            return std::unique_ptr<engine::FrameSource>(Tester(std::move(model)));
        };
        ComPtr<IAgentCtlCharacterEx> character = LoadTester();
        ComPtr<IAgentCtlRequest> show;
        EXPECT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
        EXPECT_EQ(Status(show), RequestComplete);
        return character;
    }
    // The frames shown over `ms`, one a step, each once where it stays.
    std::vector<std::string> Shown(std::int64_t ms) {
        std::vector<std::string> shown;
        for (std::int64_t at = 0; at < ms; at += 50) {
            Advance(50, 50);
            const std::string now = ShownAnimation(character_) + " " +
                                    std::to_string(DisplayOf(character_).ShownFrame());
            // Compares with the last entry only, so a second round of the loop is listed again
            // while a still picture gives a single entry. Sampling every 50 ms sees each 250 ms
            // frame several times.
            if (shown.empty() || shown.back() != now) {
                shown.push_back(now);
            }
        }
        return shown;
    }

    ComPtr<IAgentCtlCharacterEx> character_;
};

TEST_F(RestingTest, LoopsAtRestBetweenTheIdlesAndAfterThem) {
    character_ = LoadResting(250);
    // The frames change at 250, 500 and 750 ms; stopping at 950 stays short of the fifth entry,
    // due at 1000.
    const std::vector<std::string> first = Shown(950);
    EXPECT_EQ(first,
              (std::vector<std::string>{"Breathe 0", "Breathe 1", "Breathe 0", "Breathe 1"}));
    bool idled = false;
    // 26 seconds cover even the longest rest of 25, whichever kind of idle comes.
    for (std::int64_t ms = 0; ms < 26'000 && !idled; ms += 50) {
        Advance(50, 50);
        idled = ShownAnimation(character_) == "Idle";
    }
    EXPECT_TRUE(idled) << "the idles still come";
    // Lets the idle finish, so that the list below starts with the resting loop.
    Advance(300, 50);
    EXPECT_EQ(Shown(600), (std::vector<std::string>{"Breathe 0", "Breathe 1", "Breathe 0"}))
        << "and the loop after them";
}

TEST_F(RestingTest, ARequestStartsAtOnceAndTheLoopComesBackAfterIt) {
    character_ = LoadResting(250);
    // At 300 ms the loop is in its second frame, yet Nod starts without waiting for the round to
    // end.
    Advance(300);
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    EXPECT_EQ(Status(nod), RequestInProgress);
    EXPECT_EQ(ShownAnimation(character_), "Nod");
    Advance(200, 50);
    EXPECT_EQ(Status(nod), RequestComplete);
    EXPECT_EQ(ShownAnimation(character_), "Breathe");
}

TEST_F(RestingTest, StandsStillWhileHeldOrHidden) {
    character_ = LoadResting(250);
    engine::CharacterWindow* window = DisplayOf(character_).Window();
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(1, 1));
    // Gives the picture time to settle before counting starts. The 3000 ms after it would hold six
    // rounds of 500 ms, so a list of one entry means the loop stands still.
    Advance(600, 50);
    EXPECT_EQ(Shown(3000).size(), 1u) << "still while the user holds it";
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_GE(Shown(1000).size(), 3u) << "the loop again once let go";

    ComPtr<IAgentCtlRequest> hide;
    ASSERT_EQ(character_->Hide(OleVariant(1).Raw(), hide.Put()), S_OK);
    Advance(600, 50);
    EXPECT_EQ(Shown(3000).size(), 1u) << "nothing plays hidden";
}

TEST_F(RestingTest, TheSameIdleNeverComesTwiceInARow) {
    services_.loader = [](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        charfile::CharacterModel model = TesterModel();
        charfile::Animation breathe = *model.Find("Loop");
        breathe.name = "Breathe";
        breathe.frames.pop_back();
        for (charfile::Frame& frame : breathe.frames) {
            frame.exitFrame.reset();
        }
        model.animations.push_back(breathe);
        model.states.resting = "Breathe";
        // Three idles are needed: with two, a ban on repeats would force them to alternate and
        // leave no choice to test.
        model.states.idling = {"Idle", "Nod", "Wave"};
        return std::unique_ptr<engine::FrameSource>(Tester(std::move(model)));
    };
    character_ = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character_->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    std::vector<std::string> idles;
    std::string previous;
    // Allows 13 seconds for each of 20 idles, 12 for the longest rest of a short idle and one to
    // play it: 260,000 ms in steps of 50, or 5200 steps.
    for (int step = 0; step < 20 * 13'000 / 50 && idles.size() < 20; ++step) {
        Advance(50, 50);
        const std::string shown = ShownAnimation(character_);
        // Rest is left out because Wave returns through it, and it would otherwise be counted as
        // an idle of its own.
        const bool idling = shown != "Breathe" && shown != "Rest";
        if (idling && shown != previous) {
            idles.push_back(shown);
        }
        // Updated on steps without an idle too. An idle that came twice with the loop between
        // would thus be recorded twice and caught below.
        previous = shown;
    }
    ASSERT_EQ(idles.size(), 20u);
    for (std::size_t i = 1; i < idles.size(); ++i) {
        EXPECT_NE(idles[i], idles[i - 1]) << "idle " << i;
    }
    // All three must have had a turn, since two idles that merely alternate would pass the loop
    // above.
    EXPECT_EQ(std::set<std::string>(idles.begin(), idles.end()).size(), 3u);
}

TEST_F(RestingTest, ALoopOfNoLengthIsNotPlayed) {
    character_ = LoadResting(0);
    Advance(1000, 50);
    EXPECT_NE(ShownAnimation(character_), "Breathe");
}

TEST_F(RealClockTest, TheCharactersTimerPlaysTheQueueWithoutBeingTicked) {
    // Taking away the manual clock before loading leaves the character to run on real time.
    services_.clock = nullptr;
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    const ComPtr<IAgentCtlRequest> wave = Play(character, u"Wave");
    // qWaitFor runs the event loop while it waits, so timers can fire. It gives up after 10
    // seconds, and Wave's completion also means that the Show queued before it is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(wave) == RequestComplete; }, 10000));
    EXPECT_EQ(Status(show), RequestComplete);
    EXPECT_EQ(ShownAnimation(character), "Rest");
}

} // namespace
} // namespace enginetest
