// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program makes it from app/Form1.def, on the recording fakes: its
// controls, their places, texts and settings, and the Tab order.
#include "ProgramFixture.h"
#include "com/Persist.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Starts the program before each test and checks the form it builds against the values expected
// from its definition. The tests read the toolkit's controls through Form1 and, where the toolkit
// does not tell enough, the Qt widgets beneath them. The last test follows the Agent control
// through the fake's log from its first call to the closing of the window. If no form was made,
// SetUp stops the test and shows the program's first message as the reason.
class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_NE(Form1, nullptr) << (Messages().empty() ? "" : Messages()[0]);
    }
};

TEST_F(MainWindowTest, MakesTheThirteenControlsInTableOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        names.push_back(Form1->Components(i)->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y", "Label1", "Agent1", "Button1", "PosX",
                                               "PosY", "Button2", "ListBox1", "ComboBox1",
                                               "RichEdit1", "Button3", "OpenDialog1"}));
    EXPECT_EQ(Form1->Caption(), "Form1");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, ControlsHaveTheTablesPlacesAndTexts) {
    // The places below are in design units, which match the widgets' own only at a scale of 1.
    if (Form1->Scale() != 1.0) {
        GTEST_SKIP() << "the screen is not at the design density";
    }
    struct Expected {
        TControl* control;
        QRect bounds;
        std::string text;
    };
    const Expected table[] = {
        {Form1->X, {12, 52, 13, 13}, "X:"},
        {Form1->Y, {72, 52, 13, 13}, "Y:"},
        {Form1->Label1, {56, 84, 110, 13}, "Список анимаций:"},
        {Form1->Agent1, {128, 144, 32, 32}, ""},
        {Form1->Button1, {12, 12, 209, 25}, "Открыть новый персонаж"},
        {Form1->PosX, {28, 48, 33, 21}, "0"},
        {Form1->PosY, {88, 48, 33, 21}, "0"},
        {Form1->Button2, {128, 48, 93, 25}, "Переместить"},
        {Form1->ListBox1, {8, 108, 213, 169}, ""},
        {Form1->ComboBox1, {232, 12, 193, 21}, ""},
        {Form1->RichEdit1, {232, 40, 193, 201}, ""},
        {Form1->Button3, {232, 248, 193, 25}, "Читать текст"},
    };
    for (const Expected& row : table) {
        const std::string& name = row.control->Name();
        std::string text;
        if (auto* label = dynamic_cast<TLabel*>(row.control)) {
            // A label keeps its stored corner and grows to its bold text, whatever the font.
            text = label->Caption();
            const QFontMetrics metrics(label->Widget()->font());
            EXPECT_EQ(label->BoundsRect().topLeft(), row.bounds.topLeft()) << name;
            // Only a lower limit is checked, because the width of the text depends on the font
            // that the machine has.
            EXPECT_GE(label->BoundsRect().width(),
                      metrics.horizontalAdvance(QString::fromStdString(text)))
                << name;
            EXPECT_TRUE(label->Widget()->font().bold()) << name;
        } else {
            EXPECT_EQ(row.control->BoundsRect(), row.bounds) << name;
        }
        // A control with no branch here, such as the list box or the Agent, leaves the text empty,
        // which is what its row expects. A new kind of control with a caption needs a branch of
        // its own.
        if (auto* button = dynamic_cast<TButton*>(row.control)) {
            text = button->Caption();
        } else if (auto* edit = dynamic_cast<TEdit*>(row.control)) {
            text = edit->Text();
        } else if (auto* combo = dynamic_cast<TComboBox*>(row.control)) {
            text = combo->Text();
        } else if (auto* memo = dynamic_cast<TRichEdit*>(row.control)) {
            text = memo->Text();
        }
        EXPECT_EQ(text, row.text) << name;
    }
    EXPECT_EQ(Form1->Window()->font().pixelSize(), 11);
}

TEST_F(MainWindowTest, ListComboRichEditAndDialogSettings) {
    auto* list = static_cast<QListWidget*>(Form1->ListBox1->Widget());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(list->isSortingEnabled());
    // The row height below needs a row: for a row that is not there, Qt answers -1.
    ASSERT_GT(list->count(), 0) << "the start-up fill lists the fake's names";
    EXPECT_EQ(list->sizeHintForRow(0), 13);
    auto* combo = static_cast<QComboBox*>(Form1->ComboBox1->Widget());
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    // Enter in the editable field must not add the typed text to the list.
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    auto* memo = static_cast<QPlainTextEdit*>(Form1->RichEdit1->Widget());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Form1->OpenDialog1->Filter(), "Agent characters|*.acs");
    // isHidden tells that the widget itself was hidden; a check of isVisible would also pass if
    // merely its parent were not shown.
    EXPECT_TRUE(Form1->Agent1->Widget()->isHidden());
}

TEST_F(MainWindowTest, TabGoesThroughTheStoredOrder) {
    // Until the window is active, Qt reports no focus widget and the first entry would be
    // "elsewhere".
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Window()));
    const std::vector<TControl*> controls = {Form1->Button1,   Form1->PosX,     Form1->PosY,
                                             Form1->Button2,   Form1->ListBox1, Form1->ComboBox1,
                                             Form1->RichEdit1, Form1->Button3};
    // Names the control that has the focus. Focus in a child widget counts for its control, since
    // a control may be built from several widgets.
    const auto focused = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        for (TControl* control : controls) {
            if (focus && (focus == control->Widget() || control->Widget()->isAncestorOf(focus))) {
                return control->Name();
            }
        }
        return "elsewhere";
    };
    // Agent1, first in the order, takes no focus: the window starts on Button1.
    std::vector<std::string> order{focused()};
    // Eight presses after the starting entry give nine names, the last of them showing that Tab
    // wraps round to Button1. The keys go to the window, so Qt passes each one to whatever has the
    // focus; a text box that kept Tab as text would show up twice.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QTest::keyClick(Form1->Window()->windowHandle(), Qt::Key_Tab);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Button1", "PosX", "PosY", "Button2", "ListBox1",
                                               "ComboBox1", "RichEdit1", "Button3", "Button1"}));
}

TEST_F(MainWindowTest, TheAgentGetsItsSavedStateAndIsClosedWithoutSaving) {
    // Being first in the log matters: the control has to get its saved state before any other
    // logged call reaches it.
    EXPECT_EQ(Log().front(), "SavedState(00 03 00 00 4F 03 00 00 4F 03 00 00)");
    const std::string close = "Close(" + std::to_string(OLECLOSE_NOSAVE) + ")";
    EXPECT_TRUE(CallsFrom(Log(), close).empty()) << "not closed while the window lives";
    // The log is checked on both sides of Finish, which ties the closing to the end of the program
    // and not to something during start-up.
    Finish();
    EXPECT_FALSE(CallsFrom(Log(), close).empty());
}

} // namespace
