// When the controls raise their events: on the user's actions, never on changes made by code.
#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Exception.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ControlEventsTest : public ToolkitFixture {
protected:
    void SetUp() override {
        const std::string path = WriteDefinition(R"(form F : T
control List : TListBox
  bounds 8 8 200 120
  item-height 13
  selection single
  sorted no
  on click -> ListClick
control Combo : TComboBox
  bounds 220 8 190 21
  text ""
  style drop-down
  drop-rows 8
  on change -> ComboChange
control Press : TButton
  bounds 220 40 90 25
  caption "Жми"
  on click -> PressClick
control Memo : TRichEdit
  bounds 220 70 190 100
  word-wrap yes
  want-return yes
  scroll-bars none
control Open : TOpenDialog
  filter "Agent characters|*.acs|Всё|*.*;*"
)");
        App().CreateForm(form_, path, [this](TestForm&, FormMembers& members) {
            members.Control("List", list_);
            members.Control("Combo", combo_);
            members.Control("Press", press_);
            members.Control("Memo", memo_);
            members.Control("Open", open_);
            members.Handler("ListClick", [this](TObject*) {
                events_.push_back("List " + std::to_string(list_->ItemIndex()));
            });
            members.Handler("ComboChange", [this](TObject*) {
                events_.push_back("Combo " + std::to_string(combo_->ItemIndex()) + " " +
                                  combo_->Text());
            });
            members.Handler("PressClick", [this](TObject*) { events_.push_back("Press"); });
        });
        ASSERT_NE(form_, nullptr);
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Window()));
    }

    QListWidget* ListWidget() const { return static_cast<QListWidget*>(list_->Widget()); }
    QComboBox* ComboWidget() const { return static_cast<QComboBox*>(combo_->Widget()); }
    void ClickRow(int row) {
        const QRect rect = ListWidget()->visualItemRect(ListWidget()->item(row));
        QTest::mouseClick(ListWidget()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    TestForm* form_ = nullptr;
    TListBox* list_ = nullptr;
    TComboBox* combo_ = nullptr;
    TButton* press_ = nullptr;
    TRichEdit* memo_ = nullptr;
    TOpenDialog* open_ = nullptr;
    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(ControlEventsTest, ListBoxFilledAndSelectedByCodeStaysQuiet) {
    for (const char* name : {"Wave", "Greet", "Wave"}) {
        list_->Items().Add(name);
    }
    EXPECT_EQ(list_->Items().Count(), 3);
    EXPECT_EQ(list_->Items().Strings(2), "Wave");
    EXPECT_EQ(list_->ItemIndex(), -1);
    list_->SetItemIndex(1);
    EXPECT_EQ(list_->ItemIndex(), 1);
    list_->Items().Clear();
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(ControlEventsTest, ListBoxClicksOnEveryArrowMoveAndEveryMouseClick) {
    for (const char* name : {"A", "B", "C"}) {
        list_->Items().Add(name);
    }
    list_->SetItemIndex(0);
    ListWidget()->setFocus();
    QTest::keyClick(ListWidget(), Qt::Key_Down);
    QTest::keyClick(ListWidget(), Qt::Key_Down);
    QTest::keyClick(ListWidget(), Qt::Key_Down); // already at the end: no change
    QTest::keyClick(ListWidget(), Qt::Key_Up);
    EXPECT_EQ(events_, (Events{"List 1", "List 2", "List 1"}));

    events_.clear();
    ClickRow(0);
    ClickRow(0); // the same item again is a pick too
    ClickRow(2);
    EXPECT_EQ(events_, (Events{"List 0", "List 0", "List 2"}));
}

TEST_F(ControlEventsTest, ListItemOutOfBoundsNamesTheIndex) {
    list_->Items().Add("A");
    for (const int index : {-1, 1, 100}) {
        try {
            list_->Items().Strings(index);
            ADD_FAILURE() << index;
        } catch (const EListError& failure) {
            EXPECT_EQ(failure.Message(),
                      "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST_F(ControlEventsTest, ComboBoxFilledByCodeKeepsItsTextAndStaysQuiet) {
    combo_->Items().Add("espeak ru");
    combo_->Items().Add("flite slt");
    EXPECT_EQ(combo_->Text(), "");
    EXPECT_EQ(combo_->ItemIndex(), -1);
    combo_->SetItemIndex(1);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), "flite slt");
    EXPECT_TRUE(events_.empty());
}

TEST_F(ControlEventsTest, ComboBoxChangesOnEveryTypedCharacter) {
    combo_->Items().Add("ab");
    combo_->Items().Add("abc");
    QLineEdit* edit = ComboWidget()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "abx");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return); // ends the edit; adds no entry
    EXPECT_EQ(events_, (Events{"Combo -1 a", "Combo 0 ab", "Combo -1 abx", "Combo 0 ab"}));
    EXPECT_EQ(combo_->Items().Count(), 2);
}

TEST_F(ControlEventsTest, ComboBoxChangesOnEveryPickEvenOfTheSameEntry) {
    for (const char* name : {"one", "same", "same"}) {
        combo_->Items().Add(name);
    }
    const auto pick = [&](int row) {
        ComboWidget()->showPopup();
        QAbstractItemView* view = ComboWidget()->view();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    };
    pick(2);
    pick(2);
    pick(0);
    EXPECT_EQ(events_, (Events{"Combo 2 same", "Combo 2 same", "Combo 0 one"}));

    events_.clear();
    ComboWidget()->setFocus();
    QTest::keyClick(ComboWidget(), Qt::Key_Down);
    EXPECT_EQ(events_, (Events{"Combo 1 same"}));
}

TEST_F(ControlEventsTest, ButtonClicksOnMouseSpaceAndEnter) {
    auto* button = static_cast<QPushButton*>(press_->Widget());
    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_EQ(events_, (Events{"Press", "Press", "Press", "Press"}));
}

TEST_F(ControlEventsTest, RichEditTakesEnterAsANewLine) {
    auto* edit = static_cast<QPlainTextEdit*>(memo_->Widget());
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    edit->setFocus();
    QTest::keyClicks(edit, "Hello");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "world");
    EXPECT_EQ(memo_->Text(), "Hello\nworld");
    memo_->SetText("Привет\nмир");
    EXPECT_EQ(memo_->Text(), "Привет\nмир");
}

TEST_F(ControlEventsTest, OpenDialogRunsThroughThePresenter) {
    Record().dialogAnswers = {std::string("/home/u/Робот.acs"), std::nullopt};
    ASSERT_TRUE(open_->Execute());
    EXPECT_EQ(open_->FileName(), "/home/u/Робот.acs");
    EXPECT_FALSE(open_->Execute());
    EXPECT_EQ(open_->FileName(), "/home/u/Робот.acs");
    ASSERT_EQ(Record().dialogs.size(), 2u);
    const OpenDialogOptions& options = Record().dialogs[0];
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(options.filters, (Filters{{"Agent characters", "*.acs"}, {"Всё", "*.*;*"}}));
    EXPECT_EQ(options.filterIndex, 0);
    EXPECT_TRUE(options.hideReadOnly);
    EXPECT_TRUE(options.resizable);
}

} // namespace
