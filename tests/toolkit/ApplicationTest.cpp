// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: its title, the common failure report, the create and close events,
// the loop and its exit codes, and the window's settings as the window shows them.
#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Exception.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Tests the application object through real forms. MakeForm writes a definition, has the
// application create the form from it and ties the test's handlers to its events. Tests that need
// the loop queue their clicks and closes with a zero timer before calling Run, then look at the
// recorded messages once it returns.
class ApplicationTest : public ToolkitFixture {
protected:
    // A window with one button, its handlers given by the test.
    TestForm* MakeForm(TNotifyEvent create, TNotifyEvent click, TCloseEvent close,
                       const std::string& settings = "") {
        // The settings land between the form's line and its events, so each must be an indented
        // line that ends in a newline.
        const std::string path = WriteDefinition("form Main : TMain\n" + settings +
                                                 "  on create -> MainCreate\n"
                                                 "  on close -> MainClose\n"
                                                 "control Go : TButton\n"
                                                 "  bounds 10 10 80 25\n"
                                                 "  on click -> GoClick\n");
        TestForm* form = nullptr;
        // The names given here must match those in the definition above. This call also fills go_
        // with the created button.
        App().CreateForm(form, path, [&](TestForm&, FormMembers& members) {
            members.Control("Go", go_);
            // A handler the test leaves out is replaced by an empty one, since the definition
            // names all three events whatever the test needs.
            members.Handler(
                "MainCreate", create ? create : [](TObject*) {});
            members.Handler(
                "GoClick", click ? click : [](TObject*) {});
            members.CloseHandler(
                "MainClose", close ? close : [](TObject*, TCloseAction&) {});
        });
        return form;
    }

    // Set by MakeForm. The button is destroyed with its form when Run ends, so it must not be used
    // after that.
    TButton* go_ = nullptr;
};

TEST_F(ApplicationTest, TitleIsTheExecutablesName) {
    EXPECT_EQ(App().Title(), "toolkit_tests");
}

TEST_F(ApplicationTest, FailureReportIsAnErrorBoxCaptionedWithTheTitle) {
    App().ShowException(EConvertError("'x' is not a valid integer value"));
    App().SetTitle("familiar");
    // An exception from the standard library takes the same path as the toolkit's own. Its text
    // has to arrive with the tags as they are, and the new title counts only from this report on.
    App().ShowException(std::runtime_error("<b>not markup</b>"));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].caption, "toolkit_tests");
    EXPECT_EQ(Messages()[0].text, "'x' is not a valid integer value");
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(Messages()[1].caption, "familiar");
    EXPECT_EQ(Messages()[1].text, "<b>not markup</b>");
}

TEST_F(ApplicationTest, AFailingHandlerIsReportedAndTheProgramGoesOn) {
    int clicks = 0;
    TestForm* form = MakeForm(
        nullptr,
        [&](TObject*) {
            ++clicks;
            // The first click throws a toolkit exception, the second a bare int with no message to
            // show, and the third nothing. Three clicks and two reports prove that the loop
            // outlives both kinds.
            if (clicks == 1) {
                throw EOleException("Character not loaded", E_FAIL);
            }
            if (clicks == 2) {
                throw 42;
            }
        },
        nullptr);
    ASSERT_NE(form, nullptr);
    // The timer fires only once Run has started the loop. The closing call at the end is what lets
    // Run return.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(go_->Widget(), Qt::LeftButton);
        QTest::mouseClick(go_->Widget(), Qt::LeftButton);
        QTest::mouseClick(go_->Widget(), Qt::LeftButton);
        form->Close();
    });
    EXPECT_EQ(App().Run(), 0);
    EXPECT_EQ(clicks, 3);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].text, "Character not loaded");
    // The thrown int carries no text, so the report falls back on a fixed one.
    EXPECT_EQ(Messages()[1].text, "Unknown failure");
}

TEST_F(ApplicationTest, ACreateFailureIsReportedBeforeTheWindowShowsAndTheWindowOpens) {
    TestForm* form = nullptr;
    Record().onMessage = [&](const testing_toolkit::ShownMessage&) {
        EXPECT_FALSE(form && form->Visible()) << "the window is already shown";
    };
    form =
        MakeForm([](TObject*) { throw EOleException("Файл не найден", E_FAIL); }, nullptr, nullptr);
    // The form is handed over although its create handler threw, and the report is already there
    // before Run is called.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(App().MainForm(), form);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Файл не найден");
    EXPECT_EQ(Messages()[0].caption, "toolkit_tests");

    bool shown = false;
    QTimer::singleShot(0, [&] {
        // Read inside the loop, as the form is gone by the time Run returns.
        shown = form->Visible();
        form->Close();
    });
    EXPECT_EQ(App().Run(), 0);
    EXPECT_TRUE(shown);
    // Still one message: running the loop must not report the create failure again.
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ApplicationTest, CloseActionDecidesAndTheFormGoesAfterTheLoop) {
    int closes = 0;
    TestForm* form = MakeForm(nullptr, nullptr, [&](TObject*, TCloseAction& action) {
        // The action arrives as caHide on each call, so the caNone of the first close doesn't
        // carry over to the second. A handler that leaves it alone lets the window close.
        EXPECT_EQ(action, TCloseAction::caHide);
        if (++closes == 1) {
            action = TCloseAction::caNone;
        }
    });
    ASSERT_NE(form, nullptr);
    // A QPointer turns null when its widget is destroyed, which makes the check after Run possible
    // without touching go_.
    const QPointer<QWidget> button = go_->Widget();
    bool openAfterNone = false;
    QTimer::singleShot(0, [&] {
        form->Close();
        // Close has called the handler by the time it returns, so the window's state can be read
        // at once.
        openAfterNone = form->Visible();
        form->Close();
    });
    EXPECT_EQ(App().Run(), 0);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(openAfterNone);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(App().MainForm(), nullptr);
    EXPECT_TRUE(button.isNull()) << "the controls outlived the loop";
}

// The user can always leave: a failing close handler is reported, and the close goes on.
TEST_F(ApplicationTest, AFailingCloseHandlerIsReportedAndTheWindowCloses) {
    TestForm* form = MakeForm(nullptr, nullptr, [](TObject*, TCloseAction&) {
        throw EOleException("Unload failed", E_FAIL);
    });
    ASSERT_NE(form, nullptr);
    // The handler throws without changing the action, so the close goes on with the value it was
    // given.
    QTimer::singleShot(0, [&] { form->Close(); });
    EXPECT_EQ(App().Run(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Unload failed");
    EXPECT_EQ(Messages()[0].caption, "toolkit_tests");
}

TEST_F(ApplicationTest, WindowSettingsWithoutAWindowManager) {
    TestForm* form = MakeForm(nullptr, nullptr, nullptr,
                              "  position 246 201\n  size 442 312\n  border sizeable\n"
                              "  border-icons system-menu minimize maximize\n"
                              "  color button-face\n  font \"Sans Serif\" -11\n  design-dpi 96\n");
    ASSERT_NE(form, nullptr);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    QWidget* window = form->Window();
    // The frame equals the size in the definition only because nothing draws a border around the
    // window; a window manager could add one or move the window.
    EXPECT_EQ(window->frameGeometry(), QRect(246, 201, 442, 312));
    // The definition's -11 comes out as a height of 11 pixels.
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
    // The close button is expected too, though the definition lists only the system menu, minimize
    // and maximize.
    const Qt::WindowFlags flags = window->windowFlags();
    for (const Qt::WindowType flag : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    // The definition gives the button no font, so it must have taken the form's.
    EXPECT_EQ(go_->Widget()->font().pixelSize(), 11);
}

TEST_F(ApplicationTest, LengthsAndFontScaleWithTheDesignDensity) {
    // Half the screen's density as design density makes the scale 2 on whatever screen the test
    // runs: 96 gives 48, and 96 / 48 = 2.
    const int screenDpi = QWidget().logicalDpiY();
    TestForm* form = MakeForm(nullptr, nullptr, nullptr,
                              "  size 400 300\n  font \"Sans Serif\" -11\n  design-dpi " +
                                  std::to_string(screenDpi / 2) + "\n");
    ASSERT_NE(form, nullptr);
    EXPECT_DOUBLE_EQ(form->Scale(), 2.0);
    // The bounds 10 10 80 25 from MakeForm, each doubled.
    EXPECT_EQ(go_->BoundsRect(), QRect(20, 20, 160, 50));
    EXPECT_EQ(form->Window()->font().pixelSize(), 22);
    EXPECT_EQ(form->Window()->size(), QSize(800, 600));
}

TEST_F(ApplicationTest, ScrollBarsWhenTheClientIsSmallerThanTheControls) {
    TestForm* form = MakeForm(nullptr, nullptr, nullptr, "  size 300 200\n  scroll-bars auto\n");
    ASSERT_NE(form, nullptr);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    auto* scroll = form->Window()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The button ends at 90 across and 35 down, well within 300 by 200, so no bar is needed yet.
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    // 60 by 20 cuts the button off in both directions, so both bars are due.
    form->Window()->resize(60, 20);
    // Lets the resize and the new layout take effect before the bars are looked at.
    App().ProcessMessages();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
}

} // namespace
