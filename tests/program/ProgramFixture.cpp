// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {
// Static because Qt refers to argc and argv for as long as the application lives, and each test
// makes an application of its own.
int gArgc = 1;
char gProgramName[] = "familiar";
char* gArgv[] = {gProgramName, nullptr};
} // namespace

// The fakes are registered before a test's body runs, so it can still script failures or other
// names before Start creates the window that uses them.
ProgramTest::ProgramTest() {
    agent->animationNames = {Name(u"Wave"), Name(u"Greet")};
    agentRegistration.emplace(agent);
    modeRegistration.emplace(modes);
}

ProgramTest::~ProgramTest() {
    // Closes the program for tests that didn't call Finish themselves. The order matters: the
    // window lets go of its COM objects, then the registrations end, and only then are the living
    // objects counted against the number at the fixture's start.
    if (application) {
        Finish();
    }
    agentRegistration.reset();
    modeRegistration.reset();
    EXPECT_EQ(com::LiveObjects(), liveAtStart_) << "every COM object made is released";
}

void ProgramTest::Start() {
    application = std::make_unique<TApplication>(gArgc, gArgv);
    // Comes before CreateForm, because the window's definition names the component and creating
    // the window needs it known.
    RegisterAgentComponent();
    Application->CreateForm(Form1);
    // Form1 stays null if creating the window failed; a test can then still look at the messages.
    if (Form1) {
        Form1->Show();
        Application->ProcessMessages();
    }
}

void ProgramTest::Finish() {
    if (Form1) {
        // Run() shows the window, takes the close request as the close box sends it, and ends.
        QTimer::singleShot(0, [] { Form1->Close(); });
    }
    exitCode = Application->Run();
    // Leaves `application` empty, which keeps the destructor from finishing a second time.
    application.reset();
}

void ProgramTest::Click(TButton* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    // Lets events queued by the click run before the test looks at the results.
    Application->ProcessMessages();
}

void ProgramTest::PickListItem(int row) {
    ClickListItem(row, Qt::LeftButton, {});
}

void ProgramTest::ClickListItem(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    auto* list = static_cast<QListWidget*>(Form1->ListBox1->Widget());
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list widget. The row must exist.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), button, modifiers, rect.center());
    Application->ProcessMessages();
}

void ProgramTest::PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
    Application->ProcessMessages();
}

QAbstractItemView* ProgramTest::OpenComboDropDown() {
    auto* combo = static_cast<QComboBox*>(Form1->ComboBox1->Widget());
    // Alt+Down is the key that opens a combo box's list.
    PressKey(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->view()->isVisible());
    return combo->view();
}

void ProgramTest::PickComboEntry(int index) {
    QAbstractItemView* view = OpenComboDropDown();
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    Application->ProcessMessages();
}

void ProgramTest::TypeIntoCombo(const QString& text) {
    auto* combo = static_cast<QComboBox*>(Form1->ComboBox1->Widget());
    // Types at the cursor and keeps the text already there, unlike TypeInto, which replaces the
    // whole text without sending keys.
    QTest::keyClicks(combo->lineEdit(), text);
    Application->ProcessMessages();
}

void ProgramTest::TypeInto(TEdit* edit, const std::string& text) {
    edit->SetText(text);
}

void ProgramTest::TypeInto(TRichEdit* edit, const std::string& text) {
    edit->SetText(text);
}

void ProgramTest::ChooseInDialog(std::optional<std::string> answer) {
    // Answers queue up in order, so one is added before each click that opens the dialog.
    presenter.record.dialogAnswers.push_back(std::move(answer));
}

std::vector<std::string> ProgramTest::ListItems() const {
    std::vector<std::string> items;
    for (int i = 0; i < Form1->ListBox1->Items().Count(); ++i) {
        items.push_back(Form1->ListBox1->Items().Strings(i));
    }
    return items;
}

std::vector<std::string> ProgramTest::ComboItems() const {
    std::vector<std::string> items;
    for (int i = 0; i < Form1->ComboBox1->Items().Count(); ++i) {
        items.push_back(Form1->ComboBox1->Items().Strings(i));
    }
    return items;
}

std::vector<std::string> ProgramTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : presenter.record.messages) {
        texts.push_back(message.text);
    }
    return texts;
}

// An entry must equal `from` as a whole. From a log of A, B, C, asking for B gives B, C; with no
// match the result is empty.
std::vector<std::string> CallsFrom(const std::vector<std::string>& log, const std::string& from) {
    for (auto it = log.begin(); it != log.end(); ++it) {
        if (*it == from) {
            return {it, log.end()};
        }
    }
    return {};
}
