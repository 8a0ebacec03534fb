// The main window's own definition, app/Form1.def, read as the program reads it, with an
// embedded control of our own standing in for the Agent control.
#include "FakeEmbeddedControl.h"
#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A form class with one pointer for each component it expects, and a log of the handlers that ran.
struct MainForm : TForm {
    // The directory macro is a string literal that the compiler joins to the rest of the path, so
    // the test reads the definition in the source tree whatever the working directory.
    MainForm() : TForm(FAMILIAR_SOURCE_DIR "/app/Form1.def") {}

    // The pointers start null and are filled by name through DeclareMembers, so each string there
    // has to match a control in the definition.
    TOleControl* Agent1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* PosX = nullptr;
    TEdit* PosY = nullptr;
    TLabel* X = nullptr;
    TLabel* Y = nullptr;
    TButton* Button2 = nullptr;
    TListBox* ListBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TButton* Button3 = nullptr;
    std::vector<std::string> calls;

protected:
    // Links the definition's names to this object. A declared control that the definition lacks,
    // or a handler it names that is not declared, stops the form from being made.
    void DeclareMembers(FormMembers& m) override {
        m.Control("Agent1", Agent1);
        m.Control("OpenDialog1", OpenDialog1);
        m.Control("Button1", Button1);
        m.Control("PosX", PosX);
        m.Control("PosY", PosY);
        m.Control("X", X);
        m.Control("Y", Y);
        m.Control("Button2", Button2);
        m.Control("ListBox1", ListBox1);
        m.Control("Label1", Label1);
        m.Control("ComboBox1", ComboBox1);
        m.Control("RichEdit1", RichEdit1);
        m.Control("Button3", Button3);
        // The handlers differ only in the name they log. It is captured by value, as a pointer to
        // a string literal, so it stays valid after the loop ends.
        for (const char* name : {"FormCreate", "Button1Click", "Button2Click", "ListBox1Click",
                                 "ComboBox1Change", "Button3Click"}) {
            m.Handler(name, [this, name](TObject*) { calls.push_back(name); });
        }
        // Closing has its own declaring call because its handler also receives the close action by
        // reference. This one leaves the action as it was.
        m.CloseHandler("FormClose",
                       [this](TObject*, TCloseAction&) { calls.push_back("FormClose"); });
    }
};

class MainWindowDefinition : public ToolkitFixture {
protected:
    // If the form cannot be made, the text of the first message box becomes the failure message,
    // and the failed ASSERT keeps the test body from using a null form.
    void SetUp() override {
        App().CreateForm(form_);
        ASSERT_NE(form_, nullptr) << (Messages().empty() ? "" : Messages()[0].text);
    }

    // Fixture members are constructed before SetUp runs, so the TAgent kind is already registered
    // when the definition is read.
    const FakeControlKind agent_{"TAgent"};
    MainForm* form_ = nullptr;
};

// Comparing the whole list catches a missing, extra or moved component. The single FormCreate
// entry shows that the create event ran once.
TEST_F(MainWindowDefinition, MakesTheThirteenControlsInTableOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < form_->ComponentCount(); ++i) {
        names.push_back(form_->Components(i)->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y", "Label1", "Agent1", "Button1", "PosX",
                                               "PosY", "Button2", "ListBox1", "ComboBox1",
                                               "RichEdit1", "Button3", "OpenDialog1"}));
    EXPECT_EQ(form_->Caption(), "Form1");
    EXPECT_EQ(form_->calls, std::vector<std::string>{"FormCreate"});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowDefinition, ControlsHaveTheTablesPlacesAndTexts) {
    // The rectangles below are unscaled, so they are compared only when the form's scale is
    // exactly 1.
    if (form_->Scale() != 1.0) {
        GTEST_SKIP() << "the screen is not at the design density";
    }
    struct Expected {
        TControl* control;
        QRect bounds;
        std::string text;
    };
    // Each rectangle is left, top, width, height. Button1 at {12, 12, 209, 25} therefore spans 209
    // pixels from x = 12.
    const Expected table[] = {
        {form_->X, {12, 52, 13, 13}, "X:"},
        {form_->Y, {72, 52, 13, 13}, "Y:"},
        {form_->Label1, {56, 84, 110, 13}, "Список анимаций:"},
        {form_->Agent1, {128, 144, 32, 32}, ""},
        {form_->Button1, {12, 12, 209, 25}, "Открыть новый персонаж"},
        {form_->PosX, {28, 48, 33, 21}, "0"},
        {form_->PosY, {88, 48, 33, 21}, "0"},
        {form_->Button2, {128, 48, 93, 25}, "Переместить"},
        {form_->ListBox1, {8, 108, 213, 169}, ""},
        {form_->ComboBox1, {232, 12, 193, 21}, ""},
        {form_->RichEdit1, {232, 40, 193, 201}, ""},
        {form_->Button3, {232, 248, 193, 25}, "Читать текст"},
    };
    for (const Expected& row : table) {
        const std::string& name = row.control->Name();
        std::string text;
        if (auto* label = dynamic_cast<TLabel*>(row.control)) {
            // A label keeps its stored corner and grows to its bold text, whatever the font.
            text = label->Caption();
            // The width is measured with the label's own font, because the room that the text
            // needs depends on the bold face in use.
            const QFontMetrics metrics(label->Widget()->font());
            EXPECT_EQ(label->BoundsRect().topLeft(), row.bounds.topLeft()) << name;
            EXPECT_GE(label->BoundsRect().width(),
                      metrics.horizontalAdvance(QString::fromStdString(text)))
                << name;
            EXPECT_TRUE(label->Widget()->font().bold()) << name;
        } else {
            EXPECT_EQ(row.control->BoundsRect(), row.bounds) << name;
        }
        // Buttons keep their text as a caption and the other kinds here as text. A label's caption
        // was taken above and passes through this chain unchanged.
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
    // The controls fit inside this size: the rightmost edge in the table is 232 + 193 = 425 and
    // the lowest is 108 + 169 = 277.
    EXPECT_EQ(form_->Window()->size(), QSize(442, 312));
    EXPECT_EQ(form_->Window()->font().pixelSize(), 11);
}

// Looks at the Qt widgets beneath the components, since these settings show in how the widgets
// behave and not in their bounds or texts.
TEST_F(MainWindowDefinition, ListComboRichEditAndDialogSettings) {
    auto* list = static_cast<QListWidget*>(form_->ListBox1->Widget());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(list->isSortingEnabled());
    // Qt gives -1 as the height of a row that does not exist, so an item has to be added before
    // row 0 is measured.
    form_->ListBox1->Items().Add("Wave");
    EXPECT_EQ(list->sizeHintForRow(0), 13);
    auto* combo = static_cast<QComboBox*>(form_->ComboBox1->Widget());
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    // Text typed into the editable box is not added to its list when Return is pressed.
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    auto* memo = static_cast<QPlainTextEdit*>(form_->RichEdit1->Widget());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form_->OpenDialog1->Filter(), "Agent characters|*.acs");
    // The form has not been shown, so isVisible would be false for the other controls too.
    // isHidden tells that this one was hidden itself.
    EXPECT_TRUE(form_->Agent1->Widget()->isHidden());
}

TEST_F(MainWindowDefinition, EventsReachTheirHandlers) {
    form_->Button1->Click();
    form_->Button2->Click();
    form_->Button3->Click();
    // The list and combo events are called directly, which checks that the definition bound them
    // to the right handlers without relying on widget input.
    form_->ListBox1->OnClick(form_->ListBox1);
    form_->ComboBox1->OnChange(form_->ComboBox1);
    // The close event takes its action by reference, so it needs a variable. Calling the event
    // directly also leaves the window open.
    TCloseAction action = TCloseAction::caHide;
    form_->OnClose(form_, action);
    // FormCreate comes first because SetUp has already made the form.
    EXPECT_EQ(form_->calls, (std::vector<std::string>{"FormCreate", "Button1Click", "Button2Click",
                                                      "Button3Click", "ListBox1Click",
                                                      "ComboBox1Change", "FormClose"}));
}

TEST_F(MainWindowDefinition, TabGoesThroughTheStoredOrder) {
    form_->Show();
    // Keyboard focus exists only in an active window, and without it focusWidget could be null
    // when the keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Window()));
    const std::vector<TControl*> controls = {form_->Button1,   form_->PosX,     form_->PosY,
                                             form_->Button2,   form_->ListBox1, form_->ComboBox1,
                                             form_->RichEdit1, form_->Button3};
    // Names the listed control that holds the focus. Focus on a widget nested inside a control
    // counts as that control, and anything outside the list gives "elsewhere".
    const auto focused = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        for (TControl* control : controls) {
            if (focus && (focus == control->Widget() || control->Widget()->isAncestorOf(focus))) {
                return control->Name();
            }
        }
        return "elsewhere";
    };
    // Starting from a fixed control makes the walk independent of where the focus lands when the
    // window opens.
    form_->Button1->Widget()->setFocus();
    std::vector<std::string> order{focused()};
    // The first name is already recorded, so eight controls take seven Tab presses. The step from
    // RichEdit1 to Button3 also requires that Tab leaves the text field and does not type a tab
    // character.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Button1", "PosX", "PosY", "Button2", "ListBox1",
                                               "ComboBox1", "RichEdit1", "Button3"}));
}

TEST_F(MainWindowDefinition, AgentGetsItsSavedStateAndIsClosedWithoutSaving) {
    // This extra reference keeps the control alive after the form lets go of it, so closing can be
    // told apart from destruction.
    const ComPtr<IUnknown> control = form_->Agent1->ControlUnknown();
    ASSERT_TRUE(control);
    // One load with exactly these twelve bytes: the saved state is handed over once and unchanged.
    EXPECT_EQ(agent_.log->loads,
              (std::vector<std::vector<std::uint8_t>>{
                  {0x00, 0x03, 0x00, 0x00, 0x4F, 0x03, 0x00, 0x00, 0x4F, 0x03, 0x00, 0x00}}));
    EXPECT_TRUE(agent_.log->closes.empty());
    // Taken while both the form and this test hold the control, as the base for the two
    // comparisons below.
    const long live = com::LiveObjects();
    form_->DestroyComponents();
    // The log is shared with the fixture, so it can be read whatever has become of the control. A
    // single entry means that it was closed once.
    EXPECT_EQ(agent_.log->closes, std::vector<DWORD>{OLECLOSE_NOSAVE});
    EXPECT_EQ(com::LiveObjects(), live) << "our reference still holds it";
    const_cast<ComPtr<IUnknown>&>(control).Reset();
    EXPECT_EQ(com::LiveObjects(), live - 1);
}

} // namespace
