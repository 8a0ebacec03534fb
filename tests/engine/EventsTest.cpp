// SPDX-License-Identifier: GPL-3.0-or-later
// The control's events as a host hears them through its sink: requests starting and ending, the
// user's clicks and drags, the character shown, hidden and moved and why, the balloon; each from
// the event loop, after the call that caused it.
#include "EngineTest.h"
#include "stage/ReadingUtterance.h"
#include "text/Utf.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace enginetest {
namespace {

// Drives a control made with fakes and compares what its sink was told with expected lines of
// text. RecordingSink turns a callback into a line of `log`; the fixture advises that sink in
// SetUp, and Events() delivers what is posted and then empties the log, so a check sees what came
// since the last one. The tests cause events through requests, synthetic mouse input and the two
// menus, and move a manual clock with Advance. MutedSoundTest has no sink: it counts the frames'
// sounds played and those a channel still holds.
std::string Text(BSTR text) {
    return Utf16ToUtf8(engine::BstrText(text));
}

// Pending and in progress both come out as "open", so an end told before the request has its final
// status shows up as a mismatch. The switch has to stand outside RecordingSink: inside that class
// the name RequestComplete finds the member function, not the status constant.
std::string StatusName(LONG status) {
    switch (status) {
    case RequestComplete:
        return "complete";
    case RequestFailed:
        return "failed";
    case RequestInterrupted:
        return "interrupted";
    default:
        return "open";
    }
}

// An unknown cause keeps its number, so a failed comparison shows what was sent.
std::string CauseName(SHORT cause) {
    switch (cause) {
    case CauseRequest:
        return "request";
    case CauseUser:
        return "user";
    case CauseWindowManager:
        return "window manager";
    default:
        return "cause " + std::to_string(cause);
    }
}

// Writes each event down as a line: its name, the character, what it carries.
class RecordingSink final : public com::ComObject<IAgentCtlEvents> {
public:
    std::vector<std::string> log;
    // The request objects handed out, in order.
    std::vector<IAgentCtlRequest*> requests;
    // Called on each request's end, after it is written down.
    std::function<void(IAgentCtlRequest*)> onEnded;

    HRESULT RequestStart(IAgentCtlRequest* request) override {
        log.push_back("RequestStart #" + std::to_string(Id(request)));
        // A bare pointer with no reference taken: good for comparing with requests the test still
        // holds, not for calling later. Events() does not clear this list, so it covers the whole
        // test, and a request that starts and ends is in it twice.
        requests.push_back(request);
        return S_OK;
    }
    HRESULT RequestComplete(IAgentCtlRequest* request) override {
        LONG status = -1;
        request->get_Status(&status);
        log.push_back("RequestComplete #" + std::to_string(Id(request)) + " " + StatusName(status));
        requests.push_back(request);
        // Runs inside the control's delivery of the event, so what a handler does here calls back
        // into the control from its own callback. The test is needed because calling an empty
        // std::function throws.
        if (onEnded) {
            onEnded(request);
        }
        return S_OK;
    }
    HRESULT Click(BSTR id, SHORT button, SHORT keys, SHORT x, SHORT y) override {
        return Pointer("Click", id, button, keys, x, y);
    }
    HRESULT DblClick(BSTR id, SHORT button, SHORT keys, SHORT x, SHORT y) override {
        return Pointer("DblClick", id, button, keys, x, y);
    }
    HRESULT DragStart(BSTR id, SHORT button, SHORT keys, SHORT x, SHORT y) override {
        return Pointer("DragStart", id, button, keys, x, y);
    }
    HRESULT DragComplete(BSTR id, SHORT button, SHORT keys, SHORT x, SHORT y) override {
        return Pointer("DragComplete", id, button, keys, x, y);
    }
    HRESULT Show(BSTR id, SHORT cause) override {
        log.push_back("Show " + Text(id) + " " + CauseName(cause));
        return S_OK;
    }
    HRESULT Hide(BSTR id, SHORT cause) override {
        log.push_back("Hide " + Text(id) + " " + CauseName(cause));
        return S_OK;
    }
    HRESULT Move(BSTR id, SHORT x, SHORT y, SHORT cause) override {
        log.push_back("Move " + Text(id) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                      CauseName(cause));
        return S_OK;
    }
    HRESULT BalloonShow(BSTR id) override {
        log.push_back("BalloonShow " + Text(id));
        return S_OK;
    }
    HRESULT BalloonHide(BSTR id) override {
        log.push_back("BalloonHide " + Text(id));
        return S_OK;
    }
    HRESULT Command(BSTR id, BSTR name) override {
        log.push_back("Command " + Text(id) + " " + Text(name));
        return S_OK;
    }

private:
    static LONG Id(IAgentCtlRequest* request) {
        LONG id = 0;
        request->get_ID(&id);
        return id;
    }
    // One format for the four pointer events, so that their lines differ in the name alone: a left
    // click with shift and control held at 2,3 gives "Click T button 1 keys 3 at 2,3".
    HRESULT Pointer(const char* event, BSTR id, SHORT button, SHORT keys, SHORT x, SHORT y) {
        log.push_back(std::string(event) + " " + Text(id) + " button " + std::to_string(button) +
                      " keys " + std::to_string(keys) + " at " + std::to_string(x) + "," +
                      std::to_string(y));
        return S_OK;
    }
};

class EventsTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before LoadTester, because the control is made from `services_` on the way to
        // loading the character; `control_` is ready for use right after it. The sink is advised
        // after the load, so the log starts with a character already there.
        services_.quit = [this] { ++quits_; };
        character_ = LoadTester();
        ComPtr<IAgentCtlEventSource> source;
        ASSERT_EQ(control_.As(source), S_OK);
        ASSERT_EQ(source->Advise(sink_.Get(), &cookie_), S_OK);
        EXPECT_NE(cookie_, 0u);
    }
    void TearDown() override { character_ = nullptr; }

    // The events delivered since the last look.
    std::vector<std::string> Events() {
        // The control posts its events, so nothing reaches the sink until they are sent here. This
        // moves no clock, but handlers such as `onEnded` run inside this call.
        QCoreApplication::sendPostedEvents();
        std::vector<std::string> log = std::move(sink_->log);
        sink_->log.clear();
        return log;
    }
    // Only those whose line starts with one of `names`.
    std::vector<std::string> Events(const std::vector<std::string>& names) {
        std::vector<std::string> kept;
        for (std::string& line : Events()) {
            for (const std::string& name : names) {
                // Matched from the start of the line and up to the space, so "Hide" keeps "Hide T
                // user" but not "BalloonHide T". Lines that match no name are lost, since Events()
                // has already emptied the log; ask for all the names of interest in one call.
                if (line.starts_with(name + " ")) {
                    kept.push_back(std::move(line));
                    // The line has been moved from, so it must not be compared with the names that
                    // remain.
                    break;
                }
            }
        }
        return kept;
    }
    static std::string Id(const ComPtr<IAgentCtlRequest>& request) {
        LONG id = 0;
        request->get_ID(&id);
        return "#" + std::to_string(id);
    }
    // The tests often drop the returned request; the show goes on without it. With `fast` 1 they
    // use the window straight away, without moving the clock, while 0 plays the showing animation
    // first.
    ComPtr<IAgentCtlRequest> Show(LONG fast) {
        ComPtr<IAgentCtlRequest> request;
        EXPECT_EQ(character_->Show(OleVariant(fast).Raw(), request.Put()), S_OK);
        return request;
    }
    ComPtr<IAgentCtlRequest> Hide(LONG fast) {
        ComPtr<IAgentCtlRequest> request;
        EXPECT_EQ(character_->Hide(OleVariant(fast).Raw(), request.Put()), S_OK);
        return request;
    }
    ComPtr<IAgentCtlRequest> Speak(const std::u16string& text) {
        ComPtr<IAgentCtlRequest> request;
        EXPECT_EQ(character_->Speak(OleVariant(WideString(text)).Raw(),
                                    OleVariant(WideString(u"")).Raw(), request.Put()),
                  S_OK);
        return request;
    }
    engine::CharacterWindow& Window() { return *DisplayOf(character_).Window(); }
    // Right-clicks the character and gives the menu that opens.
    QMenu* RightClick() {
        // The press and release also tell the sink a Click with button 2, so a test that compares
        // the whole log has to expect that line or take it away with Events() first.
        QTest::mousePress(&Window(), Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseRelease(&Window(), Qt::RightButton, {}, QPoint(2, 2));
        // The expectation below does not end the test, so null can be returned; callers that go on
        // to use the menu assert it first.
        QMenu* menu = DisplayOf(character_).Menu().Shown();
        EXPECT_TRUE(menu && menu->isVisible()) << "no menu opened";
        return menu;
    }
    // The menu's entries as their texts, "-" for a line between them.
    static QStringList Entries(const QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return entries;
    }
    // The tray icon's menu as it is made when it opens.
    QMenu& TrayMenu() {
        QMenu& menu = DisplayOf(character_).Tray()->Menu();
        // The menu is filled on this signal, which is sent by hand as no tray opens it. What the
        // entries say depends on the character's state, so call TrayMenu() again after a change
        // rather than keep an old QAction.
        emit menu.aboutToShow();
        return menu;
    }
    // Gives null when no entry has exactly this text, so assert the result once before reading its
    // state.
    static const QAction* Entry(const QMenu& menu, const QString& entry) {
        for (const QAction* action : menu.actions()) {
            if (action->text() == entry) {
                return action;
            }
        }
        return nullptr;
    }
    static void Choose(QMenu* menu, const QString& entry) {
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                // Triggering runs the entry's work before it returns, and that work may change the
                // menu. The loop therefore ends here rather than walk on through the list of
                // actions.
                action->trigger();
                menu->hide();
                return;
            }
        }
        ADD_FAILURE() << "the menu has no " << entry.toStdString();
    }

    // The fixture's own reference keeps the sink, and so its log, readable after the control has
    // let it go in Unadvise.
    ComPtr<RecordingSink> sink_ = com::Make<RecordingSink>();
    DWORD cookie_ = 0;
    ComPtr<IAgentCtlCharacterEx> character_;
    int quits_ = 0;
};

using testing::ElementsAre;

TEST_F(EventsTest, RequestsTellTheirStartAndEndWithTheObjectsTheirCallerHolds) {
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    const ComPtr<IAgentCtlRequest> wave = Play(character_, u"Wave");
    const ComPtr<IAgentCtlRequest> waiting = Play(character_, u"Rest");
    // Reads the log directly, since Events() would deliver the posted events and so hide whether
    // one had been told too early.
    EXPECT_THAT(sink_->log, ElementsAre()) << "nothing is told inside the call";
    EXPECT_THAT(Events(), ElementsAre("RequestStart " + Id(nod)));
    // "Rest" is third in the queue, behind the nod that plays and the wave. Its end is raised
    // here, before the clock moves, so it comes ahead of the nod's end, which needs the 200 ms;
    // the wave starts after that.
    ASSERT_EQ(StopRequest(character_, waiting), S_OK);
    Advance(200);
    EXPECT_THAT(Events(),
                ElementsAre("RequestComplete " + Id(waiting) + " interrupted",
                            "RequestComplete " + Id(nod) + " complete", "RequestStart " + Id(wave)))
        << "one stopped while it waited ends without a start";
    ASSERT_EQ(StopRequest(character_, wave), S_OK);
    Advance(400);
    EXPECT_THAT(Events(), ElementsAre("RequestComplete " + Id(wave) + " interrupted"));
    // Five entries for three requests: the nod and the wave have a start and an end, the one
    // stopped while waiting has an end alone. Comparing pointers shows that the sink gets the very
    // objects Play returned.
    EXPECT_THAT(sink_->requests,
                ElementsAre(nod.Get(), waiting.Get(), nod.Get(), wave.Get(), wave.Get()));
}

TEST_F(EventsTest, AHandlerMayCallTheControlAndAnUnadvisedSinkHearsNoMore) {
    ComPtr<IAgentCtlRequest> next;
    sink_->onEnded = [&](IAgentCtlRequest*) {
        // Queues one wave and no more: without this test the end of that wave would queue another.
        // `next` is a local taken by reference, so the handler must not run once the test body is
        // over, which the Unadvise below ensures.
        if (!next) {
            next = Play(character_, u"Wave");
        }
    };
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Advance(200);
    Events();
    ASSERT_TRUE(next) << "the handler ran";
    EXPECT_EQ(Status(next), RequestInProgress) << "queued from the handler";

    // Raised before the sink goes, delivered after: not told.
    ASSERT_EQ(StopRequest(character_, next), S_OK);
    ComPtr<IAgentCtlEventSource> source;
    ASSERT_EQ(control_.As(source), S_OK);
    // The end of `next` is posted by now but not delivered. The empty log that follows shows that
    // being advised counts at delivery, not at the moment the event is raised.
    ASSERT_EQ(source->Unadvise(cookie_), S_OK);
    EXPECT_THAT(Events(), ElementsAre());
    EXPECT_EQ(source->Unadvise(cookie_), E_INVALIDARG) << "a cookie goes once";
    DWORD cookie = 0;
    EXPECT_EQ(source->Advise(nullptr, &cookie), E_POINTER);
}

TEST_F(EventsTest, ShownAndHiddenTellTheirCause) {
    struct Case {
        const char* label;
        std::function<void()> act;
        std::vector<std::string> told;
    };
    // The cases share one character and build on each other, so their order matters: the second
    // show finds it shown by the first, the second hide finds it hidden. An empty `told` means
    // that a request which changes nothing tells nothing.
    const std::vector<Case> cases{
        {"a show request", [&] { Show(0); }, {"Show T request"}},
        {"a show of the character shown", [&] { Show(0); }, {}},
        {"a hide request, once its animation has played", [&] { Hide(0); }, {"Hide T request"}},
        {"a hide of the character hidden", [&] { Hide(1); }, {}},
        {"a fast show", [&] { Show(1); }, {"Show T request"}},
        {"the window manager's close", [&] { Window().close(); }, {"Hide T window manager"}},
        {"the window manager's close of the character hidden", [&] { Window().close(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.act();
        Advance(300);
        EXPECT_EQ(Events({"Show", "Hide"}), c.told);
    }
}

TEST_F(EventsTest, TheUsersClicksAndDragsTellTheButtonTheKeysAndThePlace) {
    Show(1);
    Events();
    const QPoint at(2, 3);
    // Events carry screen places while QTest takes places in the window, so the expected text is
    // worked out from where the window stands. It is worked out once, which holds because no case
    // moves the window.
    const QPoint screen = Window().mapToGlobal(at);
    const std::string place = std::to_string(screen.x()) + "," + std::to_string(screen.y());
    struct Case {
        const char* label;
        std::function<void(QWidget*)> gesture;
        std::vector<std::string> told;
    };
    // The cases fix the numbers a host gets: button 1 for left and 4 for middle, keys 3 for shift
    // with control and 4 for alt.
    const std::vector<Case> cases{
        {"a click",
         [&](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, at); },
         {"Click T button 1 keys 0 at " + place}},
        {"a click with shift and control",
         [&](QWidget* w) {
             QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at);
         },
         {"Click T button 1 keys 3 at " + place}},
        {"a middle click",
         [&](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton, Qt::AltModifier, at); },
         {"Click T button 4 keys 4 at " + place}},
        {"a double click",
         [&](QWidget* w) {
             QTest::mouseClick(w, Qt::LeftButton, {}, at);
             QTest::mouseDClick(w, Qt::LeftButton, {}, at);
             // The release that ends the double click adds no second Click: the whole gesture
             // tells one Click and then one DblClick.
             QTest::mouseRelease(w, Qt::LeftButton, {}, at);
         },
         {"Click T button 1 keys 0 at " + place, "DblClick T button 1 keys 0 at " + place}},
        {"a press that moves less than a drag is a click",
         [&](QWidget* w) {
             // The click is told at the place of the release, not of the press: pressed at 2,3 and
             // released one pixel on each way, it reads 3,4.
             QTest::mousePress(w, Qt::LeftButton, {}, at);
             QTest::mouseMove(w, at + QPoint(1, 1));
             QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(1, 1));
         },
         {"Click T button 1 keys 0 at " + std::to_string(screen.x() + 1) + "," +
          std::to_string(screen.y() + 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.gesture(&Window());
        EXPECT_EQ(Events(), c.told);
        EXPECT_EQ(Window().pos(), QPoint(0, 0)) << "a click moves nothing";
    }
}

TEST_F(EventsTest, ADragTellsItsStartItsEndAndWhereTheUserMovedTheCharacter) {
    Show(1);
    Events();
    // Places are the window's own, which follows the pointer.
    const QPoint grab(1, 1);
    QTest::mousePress(&Window(), Qt::LeftButton, {}, grab);
    // From 1,1 to 41,21 is far enough to be a drag. DragStart gives the place the pointer has
    // reached, not where it was pressed, and the window follows by 40,20. The release is at 1,1
    // again in the moved window, which is still 41,21 on the screen.
    QTest::mouseMove(&Window(), grab + QPoint(40, 20));
    QTest::mouseRelease(&Window(), Qt::LeftButton, {}, grab);
    EXPECT_THAT(Events(),
                ElementsAre("DragStart T button 1 keys 0 at 41,21",
                            "DragComplete T button 1 keys 0 at 41,21", "Move T 40,20 user"));

    QTest::mousePress(&Window(), Qt::LeftButton, {}, grab);
    // The window starts at 40,20. Local 21,1 is 61,21 on the screen and takes the window to 60,20;
    // there local -19,1 is 41,21 and takes it back to 40,20. With the end equal to the beginning,
    // no Move is told, though the drag itself is.
    QTest::mouseMove(&Window(), grab + QPoint(20, 0));
    QTest::mouseMove(&Window(), grab - QPoint(20, 0));
    QTest::mouseRelease(&Window(), Qt::LeftButton, {}, grab);
    EXPECT_THAT(Events(), ElementsAre("DragStart T button 1 keys 0 at 61,21",
                                      "DragComplete T button 1 keys 0 at 41,21"))
        << "a drag back to where it began moves nothing";
}

TEST_F(EventsTest, AMoveRequestTellsWhereTheCharacterStands) {
    Show(1);
    struct Case {
        const char* label;
        QPoint to;
        LONG speed;
        std::vector<std::string> told;
    };
    // Speed 1 glides and 0 jumps. Each case begins where the one before ended, so the last asks
    // for 10,30 while standing there and tells no Move.
    const std::vector<Case> cases{
        {"a glide", {60, 0}, 1, {"Move T 60,0 request"}},
        {"a jump", {10, 30}, 0, {"Move T 10,30 request"}},
        {"to where it stands", {10, 30}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ComPtr<IAgentCtlRequest> move;
        ASSERT_EQ(character_->MoveTo(static_cast<SHORT>(c.to.x()), static_cast<SHORT>(c.to.y()),
                                     OleVariant(c.speed).Raw(), move.Put()),
                  S_OK);
        Advance(500);
        EXPECT_EQ(Events({"Move"}), c.told);
    }

    // Stopped on its way: where it stopped.
    ComPtr<IAgentCtlRequest> move;
    // A glide of 300 pixels from 10,30, too long for the 500 ms given it, so the stop finds it
    // under way. The place is then read back from the character, because the event has to agree
    // with it rather than with the target of 310,30.
    ASSERT_EQ(character_->MoveTo(310, 30, OleVariant(1).Raw(), move.Put()), S_OK);
    Advance(500);
    ASSERT_EQ(StopRequest(character_, move), S_OK);
    SHORT left = 0;
    SHORT top = 0;
    character_->get_Left(&left);
    character_->get_Top(&top);
    EXPECT_GT(left, 10);
    EXPECT_LT(left, 310);
    // Off its way by the arc it glides on.
    EXPECT_LT(top, 30);
    EXPECT_THAT(Events({"Move"}), ElementsAre("Move T " + std::to_string(left) + "," +
                                              std::to_string(top) + " request"));
}

TEST_F(EventsTest, TheBalloonTellsItComesAndGoes) {
    Show(1);
    Speak(u"Hello there");
    Advance(40);
    EXPECT_THAT(Events({"BalloonShow", "BalloonHide"}), ElementsAre()) << "nothing spoken yet";
    // The newest utterance the fake speaker was given, whose progress the test sets in the voice's
    // place. 5 is the end of "Hello", and that first spoken word is what brings the balloon.
    speaker_->scripts.back()->progress.wordEnd = 5;
    Advance(40);
    EXPECT_THAT(Events({"BalloonShow", "BalloonHide"}), ElementsAre("BalloonShow T"));
    speaker_->scripts.back()->progress.finished = true;
    Advance(4000);
    EXPECT_THAT(Events({"BalloonShow", "BalloonHide"}), ElementsAre("BalloonHide T"))
        << "once it has lingered";

    // Hidden while it shows, the balloon goes first.
    Speak(u"Hello again");
    speaker_->scripts.back()->progress.wordEnd = 5;
    Advance(40);
    // The hide waits in the queue behind the speech, so the speech has to finish before it can
    // run. BalloonHide must then come before Hide.
    speaker_->scripts.back()->progress.finished = true;
    Hide(1);
    Advance(40);
    EXPECT_THAT(Events({"BalloonShow", "BalloonHide", "Hide"}),
                ElementsAre("BalloonShow T", "BalloonHide T", "Hide T request"));
}

TEST_F(EventsTest, HideOnTheMenuHidesAtOnceWhateverWaitsAndWhatWaitsPlaysHidden) {
    Show(1);
    const ComPtr<IAgentCtlRequest> speech = Speak(u"A long text");
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Advance(100);
    // Takes away the show and the request's start, so that the whole log can be compared after the
    // menu is used.
    Events();
    QMenu* menu = RightClick();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Entries(menu), QStringList({"Hide", "Stop", "Mute"}));
    Choose(menu, "Hide");
    BOOL visible = 1;
    character_->get_Visible(&visible);
    EXPECT_FALSE(visible) << "hidden at once";
    EXPECT_FALSE(Window().isVisible());
    EXPECT_THAT(Events(), ElementsAre("Click T button 2 keys 0 at 2,2", "Hide T user"));
    EXPECT_EQ(Status(speech), RequestInProgress);
    EXPECT_EQ(Status(nod), RequestPending) << "what waits stays queued";

    // The nod could not start while the speech lasted. Ending the speech lets it play, and the
    // empty list below shows that playing does not bring the hidden character back.
    speaker_->scripts.back()->progress.finished = true;
    Advance(300);
    EXPECT_EQ(Status(speech), RequestComplete);
    EXPECT_EQ(Status(nod), RequestComplete) << "played hidden";
    EXPECT_THAT(Events({"Show", "Hide"}), ElementsAre());
}

TEST_F(EventsTest, StopOnTheMenuEndsEveryRequestAndLeavesTheCharacterShown) {
    Show(1);
    const ComPtr<IAgentCtlRequest> speech = Speak(u"A long text");
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Advance(100);
    Events();
    QMenu* menu = RightClick();
    ASSERT_TRUE(menu);
    Choose(menu, "Stop");
    EXPECT_EQ(Status(speech), RequestInterrupted);
    EXPECT_EQ(Status(nod), RequestInterrupted);
    EXPECT_TRUE(speaker_->scripts.back()->stopped) << "silenced";
    // The order is part of the check: the waiting nod ends before the speech that plays. Were the
    // speech ended first, the nod would be next in line to start.
    EXPECT_THAT(Events({"RequestComplete", "Hide"}),
                ElementsAre("RequestComplete " + Id(nod) + " interrupted",
                            "RequestComplete " + Id(speech) + " interrupted"));
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(EventsTest, TheHostsCommandsFollowTheCharactersActionsAndTellTheirName) {
    Show(1);
    ComPtr<IAgentCtlCommands> commands;
    ASSERT_EQ(character_.As(commands), S_OK);
    ASSERT_EQ(commands->Add(WideString(u"greet").Get(), WideString(u"Say &hello").Get()), S_OK);
    // Qt menus read "&" as a shortcut mark and a tab as the start of a second column. So "&" has
    // to arrive doubled and the tab as a space for the caption to be shown as the host wrote it.
    ASSERT_EQ(commands->Add(WideString(u"tab").Get(), WideString(u"A\tB").Get()), S_OK);
    QMenu* menu = RightClick();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Entries(menu), QStringList({"Hide", "Stop", "Mute", "-", "Say &&hello", "A B"}))
        << "captions as plain text: no shortcut mark, no column";
    menu->hide();

    ASSERT_EQ(commands->Add(WideString(u"greet").Get(), WideString(u"Greet").Get()), S_OK);
    menu = RightClick();
    EXPECT_EQ(Entries(menu), QStringList({"Hide", "Stop", "Mute", "-", "Greet", "A B"}))
        << "a name added again takes the caption and keeps its place";
    Events();
    Choose(menu, "Greet");
    EXPECT_THAT(Events(), ElementsAre("Command T greet"));
    EXPECT_TRUE(Window().isVisible());

    ASSERT_EQ(commands->Remove(WideString(u"tab").Get()), S_OK);
    // Removing a name that is not there succeeds, so a host need not keep track of what it has
    // added.
    EXPECT_EQ(commands->Remove(WideString(u"never added").Get()), S_OK);
    EXPECT_EQ(Entries(RightClick()), QStringList({"Hide", "Stop", "Mute", "-", "Greet"}));
    ASSERT_EQ(commands->RemoveAll(), S_OK);
    // With the last command gone, the line that set the commands apart goes too.
    EXPECT_EQ(Entries(RightClick()), QStringList({"Hide", "Stop", "Mute"}));
    DisplayOf(character_).Menu().Shown()->hide();
}

TEST_F(EventsTest, TheTrayIconsMenuHidesAndShowsTheCharacterAsTheUserAndQuitsTheHost) {
    Show(1);
    Advance(100);
    // Gives the icon a chance to appear, so that its absence is not just an event still unhandled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(DisplayOf(character_).Tray()->Shown()) << "no icon where there is no tray";
    const ComPtr<IAgentCtlRequest> nod = Play(character_, u"Nod");
    Events();
    EXPECT_EQ(Entries(&TrayMenu()), QStringList({"Hide", "Stop", "Mute", "-", "Quit"}));
    // TrayMenu() is asked again for each choice because this entry changes: it reads "Hide" while
    // the character is shown and "Show" once it is hidden.
    Choose(&TrayMenu(), "Hide");
    EXPECT_FALSE(Window().isVisible()) << "hidden at once";
    EXPECT_EQ(Entries(&TrayMenu()), QStringList({"Show", "Stop", "Mute", "-", "Quit"}));
    Choose(&TrayMenu(), "Show");
    BOOL visible = 0;
    character_->get_Visible(&visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_THAT(Events({"Show", "Hide"}), ElementsAre("Hide T user", "Show T user"));
    EXPECT_EQ(Status(nod), RequestInProgress) << "what plays goes on through both";

    // `quits_` stays 0 until the event loop runs: the call to the host is put off, so a host that
    // tears the control down in it does not do so under the menu.
    Choose(&TrayMenu(), "Quit");
    EXPECT_EQ(quits_, 0) << "the host is not called from inside the menu's work";
    QCoreApplication::processEvents();
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(Window().isVisible()) << "the host decides what quitting does";
}

TEST_F(EventsTest, MuteSilencesTheSpeechAtOnceAndWhatFollowsIsReadUnheardUntilUnmuted) {
    Show(1);
    const ComPtr<IAgentCtlRequest> speech = Speak(u"A long text");
    Advance(100);
    ASSERT_EQ(speaker_->calls.size(), 1u);
    QMenu* menu = RightClick();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Entry(*menu, "Mute"));
    EXPECT_TRUE(Entry(*menu, "Mute")->isCheckable());
    EXPECT_FALSE(Entry(*menu, "Mute")->isChecked());
    Choose(menu, "Mute");
    EXPECT_TRUE(speaker_->scripts.back()->stopped) << "the voice is silenced at once";
    EXPECT_EQ(Status(speech), RequestInProgress) << "muting is no stop: the text goes on, unheard";
    EXPECT_TRUE(Entry(TrayMenu(), "Mute")->isChecked()) << "checked on the tray's menu";
    EXPECT_TRUE(Entry(*RightClick(), "Mute")->isChecked()) << "and on the character's own";
    DisplayOf(character_).Menu().Shown()->hide();

    // The muted text lasts as long as it would take to read, worked out from its length, here 11
    // characters. The fake voice's progress is not touched, so the request can end only by that
    // reading time.
    Advance(engine::ReadingUtterance::DurationMs(std::u16string(u"A long text").size()));
    EXPECT_EQ(Status(speech), RequestComplete) << "read to its end";
    const ComPtr<IAgentCtlRequest> muted = Speak(u"Quiet");
    Advance(engine::ReadingUtterance::DurationMs(5) + 100);
    EXPECT_EQ(Status(muted), RequestComplete);
    // Still the one call made before muting: "Quiet" completed without reaching the speaker.
    EXPECT_EQ(speaker_->calls.size(), 1u) << "no voice speaks while muted";

    Choose(&TrayMenu(), "Mute");
    EXPECT_FALSE(Entry(TrayMenu(), "Mute")->isChecked());
    Speak(u"Heard");
    Advance(40);
    ASSERT_EQ(speaker_->calls.size(), 2u) << "the voice speaks again once unmuted";
    EXPECT_EQ(speaker_->calls.back().text, u"Heard");
}

TEST_F(EventsTest, CommandsThatTheMenuCannotHoldAreRefused) {
    ComPtr<IAgentCtlCommands> commands;
    ASSERT_EQ(character_.As(commands), S_OK);
    // The limit itself is allowed: a text of this length passes, and one character more is
    // refused.
    const std::u16string longest(engine::CharacterMenu::kLongestText, u'x');
    struct Case {
        const char* label;
        std::u16string name;
        std::u16string caption;
        HRESULT status;
    };
    const std::vector<Case> cases{
        {"no name", u"", u"Caption", E_INVALIDARG},
        {"no caption", u"name", u"", E_INVALIDARG},
        {"a name too long", longest + u"x", u"Caption", E_INVALIDARG},
        {"a caption too long", u"name", longest + u"x", E_INVALIDARG},
        {"the longest name and caption", longest, longest, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(commands->Add(WideString(c.name).Get(), WideString(c.caption).Get()), c.status);
    }
    // The last case did add a command. It has to go, or the loop below would reach the limit one
    // early and fail.
    ASSERT_EQ(commands->RemoveAll(), S_OK);
    for (std::size_t i = 0; i < engine::CharacterMenu::kMostCommands; ++i) {
        ASSERT_EQ(commands->Add(WideString(Utf8ToUtf16(std::to_string(i))).Get(),
                                WideString(u"Caption").Get()),
                  S_OK);
    }
    EXPECT_EQ(commands->Add(WideString(u"one more").Get(), WideString(u"Caption").Get()),
              E_OUTOFMEMORY);
    // Read straight after the refused Add, since it gives the thread's last error, which a later
    // failing call could replace.
    EXPECT_NE(LastError().find(u"remove one first"), std::u16string::npos);
    // The menu is still full, but "0" is already in it, so this changes a caption and needs no new
    // place.
    EXPECT_EQ(commands->Add(WideString(u"0").Get(), WideString(u"Again").Get()), S_OK)
        << "a name it holds takes a new caption";

    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    // The pointer outlives the character it came from: after the unload its calls still answer,
    // with an error.
    EXPECT_EQ(commands->Add(WideString(u"late").Get(), WideString(u"Caption").Get()), E_UNEXPECTED);
    EXPECT_EQ(commands->RemoveAll(), E_UNEXPECTED);
}

// The frames' sounds as a sound server would have them: each played, and whether its channel
// still holds it (letting a channel go ends its sound).
class RecordingSounds final : public voices::SoundOutput {
public:
    int played = 0;
    int open = 0;

    std::unique_ptr<voices::SoundChannel> NewChannel() override {
        // The channel keeps a reference to this object, so this one has to outlive the channels it
        // hands out.
        return std::make_unique<Channel>(*this);
    }

private:
    class Channel final : public voices::SoundChannel {
    public:
        explicit Channel(RecordingSounds& sounds) : sounds_(sounds) {}
        ~Channel() override { sounds_.open -= playing_; }
        void Play(const QByteArray&, int, int) override {
            ++sounds_.played;
            // A channel counts at most once in `open`: its first sound adds 1, a second one adds 0
            // as it takes the first one's place. So two sounds on one channel give `played` 2 and
            // `open` 1, and the destructor takes off what is left.
            sounds_.open += 1 - playing_;
            playing_ = 1;
        }

    private:
        RecordingSounds& sounds_;
        int playing_ = 0;
    };
};

class MutedSoundTest : public EngineTest {
protected:
    void SetUp() override {
        charfile::CharacterModel model = TesterModel();
        for (charfile::Animation& animation : model.animations) {
            if (animation.name == "Wave") {
                // The sound is on Wave's second frame, so it is heard some time into the animation
                // and not when Wave starts. The model, the loader and the sounds must be in place
                // before LoadTester makes the control.
                animation.frames[1].sound = "beep.wav";
            }
        }
        services_.loader =
            [model](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
            return Tester(model);
        };
        services_.sounds = sounds_;
        character_ = LoadTester();
        ComPtr<IAgentCtlRequest> shown;
        ASSERT_EQ(character_->Show(OleVariant(1).Raw(), shown.Put()), S_OK);
        Advance(100);
    }
    void TearDown() override { character_ = nullptr; }

    // Mute on the tray icon's menu.
    void ToggleMute() {
        QMenu& menu = DisplayOf(character_).Tray()->Menu();
        emit menu.aboutToShow();
        for (QAction* action : menu.actions()) {
            if (action->text() == "Mute") {
                action->trigger();
            }
        }
    }

    std::shared_ptr<RecordingSounds> sounds_ = std::make_shared<RecordingSounds>();
    ComPtr<IAgentCtlCharacterEx> character_;
};

TEST_F(MutedSoundTest, MuteCutsOffTheFramesSoundAtOnceAndPlaysNoneUntilUnmuted) {
    Play(character_, u"Wave");
    Advance(150);
    ASSERT_EQ(sounds_->played, 1) << "the frame's sound plays, unmuted";
    ASSERT_EQ(sounds_->open, 1);
    ToggleMute();
    EXPECT_EQ(sounds_->open, 0) << "cut off at once";
    // Given 600 ms, this wave passes the frame with the sound while muted, so an unchanged
    // `played` shows the sound was left out and not merely late.
    Play(character_, u"Wave");
    Advance(600);
    EXPECT_EQ(sounds_->played, 1) << "none while muted";
    ToggleMute();
    Play(character_, u"Wave");
    Advance(600);
    EXPECT_EQ(sounds_->played, 2) << "heard again once unmuted";
}

} // namespace
} // namespace enginetest
