// SPDX-License-Identifier: GPL-3.0-or-later
// When the controls raise their events: on the user's actions, never on changes made by code.
#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Exception.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <cctype>
#include <functional>

namespace {

// Drives live Qt widgets with synthetic keys and clicks and compares what the form's handlers saw.
// SetUp makes a form from a definition, binds its controls to the pointers here and has the
// handlers append lines to events_, which tests compare whole, so an extra event fails a test just
// like a missing one. List and combo box cases are table rows: code sets the selection, a function
// plays the user's action, then the events and the final index are checked. The rich edit and open
// dialog tests read the control's state instead.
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
        // User sends its keys through the native window, so that window has to exist and be on
        // screen before a test begins.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Window()));
    }

    TestForm* form_ = nullptr;
    TListBox* list_ = nullptr;
    TComboBox* combo_ = nullptr;
    TButton* press_ = nullptr;
    TRichEdit* memo_ = nullptr;
    TOpenDialog* open_ = nullptr;
    // One line per handler call, in the order of the calls: "List 2" is a click with item 2
    // selected, "Combo -1 ab" a change with no entry picked and ab in the field.
    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

// A test name from a case's description: letters and digits, words run together.
std::string CaseName(const std::string& description) {
    std::string name;
    // Set at the start and by any run of other characters, so "ctrl+down, ctrl+space" becomes
    // CtrlDownCtrlSpace. Descriptions that differ only in punctuation would give the same name,
    // which gtest refuses.
    bool upper = true;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// The user at the keyboard and the mouse. Keys go in through the window as the window system
// delivers them, so they reach the open drop-down when there is one and the focus otherwise.
class User {
public:
    // The window must have been shown already: windowHandle() is null until the native window is
    // created.
    explicit User(QWidget* window) : window_(window->windowHandle()) {}

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(window_, key, modifiers);
    }
    void Type(const QString& text) const {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, window_, Qt::Key_unknown, c, {});
        }
    }

    static void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {},
                         Qt::MouseButton button = Qt::LeftButton) {
        // The viewport, not the view, takes the mouse in an item view, and RowCenter gives its
        // point in viewport coordinates.
        QTest::mouseClick(view->viewport(), button, modifiers, RowCenter(view, row));
    }
    static void DoubleClickRow(QAbstractItemView* view, int row, Qt::MouseButton button) {
        QTest::mouseDClick(view->viewport(), button, {}, RowCenter(view, row));
    }
    static void HoverRow(QAbstractItemView* view, int row) {
        QTest::mouseMove(view->viewport(), RowCenter(view, row));
    }

private:
    static QPoint RowCenter(QAbstractItemView* view, int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    QWindow* window_;
};

TEST_F(ControlEventsTest, ListBoxFilledAndSelectedByCodeStaysQuiet) {
    for (const char* name : {"Wave", "Greet", "Wave"}) {
        list_->Items().Add(name);
    }
    EXPECT_EQ(list_->Items().Count(), 3);
    // The second Wave is an item of its own: equal texts are not merged, and with sorted no they
    // keep the order of adding.
    EXPECT_EQ(list_->Items().Strings(2), "Wave");
    EXPECT_EQ(list_->ItemIndex(), -1);
    list_->SetItemIndex(1);
    EXPECT_EQ(list_->ItemIndex(), 1);
    list_->Items().Clear();
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_TRUE(events_.empty());
}

// A row of the table below. The act function gets both the User, for keys sent through the window,
// and the list widget, for clicks on its rows; -1 as an index means nothing is selected.
struct ListCase {
    const char* action;
    int selectedBefore;
    std::function<void(const User&, QListWidget*)> act;
    Events events;
    int selectedAfter;

    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.action; }
};

// Items A, B, C with `selectedBefore` selected by code: what the user's action raises, and what
// stays selected.
const ListCase kListCases[] = {
    {"click on another item",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 2); },
     {"List 2"},
     2},
    {"click on the selected item picks it again",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 1); },
     {"List 1"},
     1},
    {"ctrl+click on the selected item picks it again",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 1, Qt::ControlModifier); },
     {"List 1"},
     1},
    {"ctrl+click on another item",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 0, Qt::ControlModifier); },
     {"List 0"},
     0},
    {"ctrl+click with nothing selected",
     -1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 0, Qt::ControlModifier); },
     {"List 0"},
     0},
    {"ctrl+space",
     1,
     [](const User& u, QListWidget*) { u.Press(Qt::Key_Space, Qt::ControlModifier); },
     {},
     1},
    {"space", 1, [](const User& u, QListWidget*) { u.Press(Qt::Key_Space); }, {}, 1},
    {"ctrl+down, ctrl+space",
     1,
     [](const User& u, QListWidget*) {
         // The two keys together move the selection from item 1 to item 2 and raise one event, not
         // one per key.
         u.Press(Qt::Key_Down, Qt::ControlModifier);
         u.Press(Qt::Key_Space, Qt::ControlModifier);
     },
     {"List 2"},
     2},
    {"right click on another item",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 2, {}, Qt::RightButton); },
     {},
     1},
    {"right click with nothing selected",
     -1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 0, {}, Qt::RightButton); },
     {},
     -1},
    {"middle click on another item",
     1,
     [](const User&, QListWidget* l) { User::ClickRow(l, 0, {}, Qt::MiddleButton); },
     {},
     1},
    {"right double click on another item",
     1,
     [](const User&, QListWidget* l) { User::DoubleClickRow(l, 2, Qt::RightButton); },
     {},
     1},
    {"click below the last item",
     1,
     [](const User&, QListWidget* l) {
         // Three items of height 13 end at about 39 in a list 120 high, so a point four pixels
         // above the bottom edge meets no item.
         QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                           QPoint(10, l->viewport()->height() - 4));
     },
     {},
     1},
    {"down, down, down at the end, up",
     0,
     [](const User& u, QListWidget*) {
         // From item 0 the keys go to 1, then 2; the third Down has nowhere to go and raises
         // nothing, and Up returns to 1. Four keys, three events.
         for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
             u.Press(key);
         }
     },
     {"List 1", "List 2", "List 1"},
     1},
    {"end, home",
     1,
     [](const User& u, QListWidget*) {
         u.Press(Qt::Key_End);
         u.Press(Qt::Key_Home);
     },
     {"List 2", "List 0"},
     0},
    {"a typed letter", 0, [](const User& u, QListWidget*) { u.Type("c"); }, {"List 2"}, 2},
    {"ctrl+a",
     1,
     [](const User& u, QListWidget*) { u.Press(Qt::Key_A, Qt::ControlModifier); },
     {},
     1},
};

class ListBoxInputTest : public ControlEventsTest,
                         public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListBoxInputTest, OnlyTheUsersChangesOfTheOneSelectedItemClick) {
    const ListCase& c = GetParam();
    for (const char* name : {"A", "B", "C"}) {
        list_->Items().Add(name);
    }
    // An event raised by this call would stand first in events_ and fail the comparison, so each
    // case also checks that selecting by code is quiet.
    list_->SetItemIndex(c.selectedBefore);
    auto* list = static_cast<QListWidget*>(list_->Widget());
    // Keys sent through the window go to the widget with the focus; without this they would miss
    // the list.
    list->setFocus();
    c.act(User(form_->Window()), list);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(list_->ItemIndex(), c.selectedAfter);
    // ItemIndex() gives a single index and could hide a second selected row, so the widget itself
    // is asked, which matters for ctrl+a and ctrl+click.
    EXPECT_LE(list->selectedItems().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(UserActions, ListBoxInputTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return CaseName(info.param.action); });

TEST_F(ControlEventsTest, ListItemOutOfBoundsNamesTheIndex) {
    list_->Items().Add("A");
    // With one item only 0 is valid: -1 is below the range, 1 is the first index past it.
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
    // QComboBox on its own makes the first entry added to an empty box current; here neither the
    // index nor the text may change.
    EXPECT_EQ(combo_->Text(), "");
    EXPECT_EQ(combo_->ItemIndex(), -1);
    combo_->SetItemIndex(1);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), "flite slt");
    EXPECT_TRUE(events_.empty());
}

struct ComboCase {
    const char* action;
    int pickedBefore;
    std::function<void(const User&, QComboBox*)> act;
    Events events;
    int pickedAfter;

    friend void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.action; }
};

void OpenDropDown(const User& user) {
    user.Press(Qt::Key_Down, Qt::AltModifier);
}

// A click on the arrow; the box takes no click in its list for a double-click's time after.
void OpenDropDownWithTheMouse(QComboBox* combo) {
    // The arrow sits at the right end; a click farther left would land in the edit field and leave
    // the list closed.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// Entries ab, abc, abc with `pickedBefore` picked by code and the focus in the edit field: what
// the user's action raises, with the picked index and the text the handler sees, and what stays
// picked. The text never picks an entry, and once edited stands for none. The drop-down opens with
// its highlight on the picked entry, or framed on the first when none is picked.
const ComboCase kComboCases[] = {
    {"typing an entry's name before any pick",
     -1,
     [](const User& u, QComboBox*) { u.Type("abc"); },
     {"Combo -1 a", "Combo -1 ab", "Combo -1 abc"},
     -1},
    {"typing over a picked entry",
     2,
     [](const User& u, QComboBox*) {
         u.Press(Qt::Key_A, Qt::ControlModifier);
         u.Type("ab");
         u.Press(Qt::Key_Backspace);
     },
     {"Combo -1 a", "Combo -1 ab", "Combo -1 a"},
     -1},
    {"typing over a picked entry, then picking it again",
     1,
     [](const User& u, QComboBox*) {
         // The x lands after the picked text, giving abcx and no pick. The highlight is still on
         // entry 1 when the list opens, so Return alone picks it and brings back abc.
         u.Type("x");
         OpenDropDown(u);
         u.Press(Qt::Key_Return);
     },
     {"Combo -1 abcx", "Combo 1 abc"},
     1},
    {"typing, then enter",
     -1,
     [](const User& u, QComboBox*) {
         // The text ab equals entry 0, yet neither typing it nor Return picks that entry: the
         // index stays -1 and Return raises no event.
         u.Type("ab");
         u.Press(Qt::Key_Return);
     },
     {"Combo -1 a", "Combo -1 ab"},
     -1},
    {"typing, then tab away",
     -1,
     [](const User& u, QComboBox*) {
         u.Type("ab");
         u.Press(Qt::Key_Tab);
     },
     {"Combo -1 a", "Combo -1 ab"},
     -1},
    {"arrows in the open drop-down",
     -1,
     [](const User& u, QComboBox*) {
         OpenDropDown(u);
         // Nothing is picked and entry 0 is only framed, so the first Down goes to 1, the second
         // to 2, the third finds the end and raises nothing, and the two Ups pick 1 and 0.
         for (const Qt::Key key :
              {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
             u.Press(key);
         }
         u.Press(Qt::Key_Escape);
     },
     {"Combo 1 abc", "Combo 2 abc", "Combo 1 abc", "Combo 0 ab"},
     0},
    {"end and home in the open drop-down",
     -1,
     [](const User& u, QComboBox*) {
         OpenDropDown(u);
         u.Press(Qt::Key_End);
         u.Press(Qt::Key_Home);
         u.Press(Qt::Key_Escape);
     },
     {"Combo 2 abc", "Combo 0 ab"},
     0},
    {"arrows in the drop-down, then escape",
     0,
     [](const User& u, QComboBox*) {
         OpenDropDown(u);
         u.Press(Qt::Key_Down);
         // Escape closes the list but does not take back what the arrow picked: entry 1 stays.
         u.Press(Qt::Key_Escape);
     },
     {"Combo 1 abc"},
     1},
    {"arrows in the drop-down, then enter",
     0,
     [](const User& u, QComboBox*) {
         OpenDropDown(u);
         u.Press(Qt::Key_Down);
         // Down has already picked entry 1; Return picks it once more, so the same event comes
         // twice.
         u.Press(Qt::Key_Return);
     },
     {"Combo 1 abc", "Combo 1 abc"},
     1},
    {"the mouse over the drop-down",
     -1,
     [](const User& u, QComboBox* combo) {
         OpenDropDown(u);
         User::HoverRow(combo->view(), 2);
         User::HoverRow(combo->view(), 1);
         u.Press(Qt::Key_Escape);
     },
     {},
     -1},
    {"clicks on entries, the same one again too",
     -1,
     [](const User&, QComboBox* combo) {
         // A click closes the list, so it is opened anew for each row. The second click on 2
         // leaves the index as it was and still raises an event.
         for (const int row : {2, 2, 0}) {
             OpenDropDownWithTheMouse(combo);
             User::ClickRow(combo->view(), row);
         }
     },
     {"Combo 2 abc", "Combo 2 abc", "Combo 0 ab"},
     0},
    {"down in the closed box",
     0,
     [](const User& u, QComboBox*) { u.Press(Qt::Key_Down); },
     {"Combo 1 abc"},
     1},
};

class ComboBoxInputTest : public ControlEventsTest,
                          public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboBoxInputTest, ThePickedIndexChangesOnlyByAPick) {
    const ComboCase& c = GetParam();
    // Two entries share the text abc, so a pick has to be told by index: looking up the text would
    // mistake entry 2 for entry 1.
    for (const char* name : {"ab", "abc", "abc"}) {
        combo_->Items().Add(name);
    }
    combo_->SetItemIndex(c.pickedBefore);
    auto* combo = static_cast<QComboBox*>(combo_->Widget());
    combo->setFocus();
    c.act(User(form_->Window()), combo);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(combo_->ItemIndex(), c.pickedAfter);
    EXPECT_EQ(combo_->Items().Count(), 3) << "the user's text adds no entry";
    // Cases that open the drop-down also have to end with it closed, by Return, Escape or a click
    // on an entry.
    EXPECT_FALSE(combo->view()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(UserActions, ComboBoxInputTest, ::testing::ValuesIn(kComboCases),
                         [](const auto& info) { return CaseName(info.param.action); });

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

// The user brings no more into the box than it holds: a paste is cut to fit (never inside a
// surrogate pair), a key that finds it full is refused, and both say so beside the box. The
// program's own text is not limited.
TEST_F(ControlEventsTest, RichEditTakesNoMoreFromTheUserThanItHolds) {
    // Counted in UTF-16 units, as QString::size() does. The message expected below spells the
    // number out and has to change with it.
    constexpr int kLimit = 32767;
    auto* edit = static_cast<QPlainTextEdit*>(memo_->Widget());
    edit->setFocus();
    const auto paste = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    QString pair;
    pair += QChar::highSurrogate(0x1F600);
    pair += QChar::lowSurrogate(0x1F600);
    // The paste holds 32766 + 2 + 3 = 32771 units. After the x's one place is left and the pair
    // needs two, so the cut falls before it and 32766 go in.
    paste(QString(kLimit - 1, u'x') + pair + "yyy");
    EXPECT_EQ(edit->toPlainText(), QString(kLimit - 1, u'x')) << "the pair does not fit whole";
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              "The box holds no more than 32767 characters: of 32771, 32766 were put in");
    // Hidden so that the next visibility check can only be met by a message the typed key raises.
    QToolTip::hideText();
    // The a takes the last place, 32767, and the b is refused.
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->toPlainText().size(), kLimit);
    EXPECT_TRUE(edit->toPlainText().endsWith("xa"));
    EXPECT_TRUE(QToolTip::isVisible()) << "the key that found the box full is told";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->toPlainText().size(), kLimit);

    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // After Backspace one place is free; all eight characters fit only because the selected text
    // is counted out first.
    paste("replaced");
    EXPECT_EQ(edit->toPlainText(), "replaced") << "a selection makes room for what replaces it";

    const std::string longer(40000, 'z');
    memo_->SetText(longer);
    EXPECT_EQ(memo_->Text(), longer);
    edit->moveCursor(QTextCursor::End);
    paste("more");
    EXPECT_EQ(memo_->Text(), longer) << "the user adds nothing to a box the program filled";
}

TEST_F(ControlEventsTest, OpenDialogRunsThroughThePresenter) {
    // Answers are used in order, one per Execute: a path for the first, nullopt for a dialog
    // closed without a choice.
    Record().dialogAnswers = {std::string("/home/u/Робот.acs"), std::nullopt};
    ASSERT_TRUE(open_->Execute());
    EXPECT_EQ(open_->FileName(), "/home/u/Робот.acs");
    EXPECT_FALSE(open_->Execute());
    EXPECT_EQ(open_->FileName(), "/home/u/Робот.acs");
    ASSERT_EQ(Record().dialogs.size(), 2u);
    const OpenDialogOptions& options = Record().dialogs[0];
    using Filters = std::vector<std::pair<std::string, std::string>>;
    // The filter setting is one string split at the bars into pairs of name and pattern; the
    // semicolon stays inside its pattern.
    EXPECT_EQ(options.filters, (Filters{{"Agent characters", "*.acs"}, {"Всё", "*.*;*"}}));
    EXPECT_EQ(options.filterIndex, 0);
    EXPECT_TRUE(options.hideReadOnly);
    EXPECT_TRUE(options.resizable);
}

} // namespace
