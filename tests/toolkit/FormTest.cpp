// SPDX-License-Identifier: GPL-3.0-or-later
// Making forms from definitions: binding, settings, the order of events, the failures that stop
// a window from being made, and the main window's own definition.
#include "FakeEmbeddedControl.h"
#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/ComponentClasses.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Builds forms from small written definitions and checks what CreateForm makes of them. CreateForm
// gets a reference to the caller's form pointer, the path of the definition and a callback that
// declares the fields, handlers and accessible names to bind; the tests then look at the form, its
// widgets and the recorded messages. Tests that need a component kind of their own register it by
// name and unregister it again before they end. The parameterised tests feed in definitions that
// must fail and expect a null form, a single error box and 1 from Run.
class FormTest : public ToolkitFixture {};

// A component that notes what it saw when it was made and when it went.
struct Probe : TComponent {
    Probe(TComponent* owner, std::vector<std::string>& log, TestForm*& reference)
        : TComponent(owner), log_(log) {
        // The owner is the form, so this compares the caller's pointer, read through the reference
        // at this moment, with the form being built. They are equal only if CreateForm stored the
        // form before it made the components.
        log_.push_back(std::string("made, reference ") + (reference == owner ? "set" : "unset"));
    }
    ~Probe() override { log_.push_back("destroyed " + Name()); }
    std::vector<std::string>& log_;
};

TEST_F(FormTest, BindsControlsAndHandlersThenRunsCreate) {
    const std::string path = WriteDefinition(R"(form Main : TMain
  caption "Окно"
  on create -> MainCreate
control Title : TLabel
  bounds 10 20 100 13
  caption "<b>Заголовок</b>"
  bold
control Go : TButton
  bounds 10 40 80 25
  caption "Пуск"
  tab 2
  on click -> GoClick
control Text : TEdit
  bounds 100 40 50 21
  text "0"
  tab 1
)");
    TestForm* form = nullptr;
    TButton* go = nullptr;
    TEdit* text = nullptr;
    TLabel* title = nullptr;
    std::vector<std::string> calls;
    App().CreateForm(form, path, [&](TestForm& self, FormMembers& members) {
        members.Control("Go", go);
        members.Control("Text", text);
        members.Control("Title", title);
        members.Handler("GoClick", [&](TObject* sender) {
            calls.push_back(sender == go ? "click from Go" : "click from elsewhere");
        });
        members.Handler("MainCreate", [&, self = &self](TObject* sender) {
            // The note records whether the three pointers were filled when the event ran, which
            // proves that binding comes before create.
            calls.push_back(std::string("create ") + (sender == self ? "self" : "other") +
                            (go && text && title ? ", controls bound" : ", controls missing"));
        });
    });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(App().MainForm(), form);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(calls, std::vector<std::string>{"create self, controls bound"});

    EXPECT_EQ(form->Name(), "Main");
    EXPECT_EQ(form->Caption(), "Окно");
    EXPECT_EQ(form->FindComponent("Go"), go);
    EXPECT_EQ(go->Caption(), "Пуск");
    EXPECT_EQ(go->BoundsRect(), QRect(10, 40, 80, 25));
    EXPECT_EQ(text->Text(), "0");
    EXPECT_EQ(title->Caption(), "<b>Заголовок</b>");
    const auto* label = static_cast<QLabel*>(title->Widget());
    // Left to detect the format itself, a QLabel would take the tags as markup and not show them.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->font().bold());
    EXPECT_FALSE(static_cast<QPushButton*>(go->Widget())->font().bold());
    EXPECT_EQ(go->Widget()->parentWidget(), form->ClientArea());
    // Tab order by the stored places, not the order of making.
    QWidget* next = text->Widget()->nextInFocusChain();
    // The focus chain also holds widgets that Tab passes over. The chain is a ring, so the walk
    // ends at the edit field itself if nothing else takes Tab.
    while (!(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    // Go is made first but has tab 2, and Text has tab 1, so Go follows Text.
    EXPECT_EQ(next, go->Widget());

    go->Click();
    EXPECT_EQ(calls.back(), "click from Go");
}

// The focus goes round the stored places and nowhere else; the window starts on the first place
// whose control takes the focus (an embedded control takes none).
TEST_F(FormTest, TheFocusStartsOnTheFirstStopThatTakesItAndTabGoesRoundTheStops) {
    const FakeControlKind embedded("TEmbedded");
    const std::string path = WriteDefinition(R"(form F : T
control Last : TEdit
  bounds 100 40 50 21
  tab 2
control Inside : TEmbedded
  bounds 10 80 32 32
  tab 0
control First : TButton
  bounds 10 40 80 25
  tab 1
)");
    TestForm* form = nullptr;
    App().CreateForm(form, path, nullptr);
    ASSERT_NE(form, nullptr);
    form->Show();
    // Exposed is not enough here: QApplication::focusWidget() gives nothing until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    const auto focused = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        for (const char* name : {"First", "Last", "Inside"}) {
            if (focus == static_cast<TControl*>(form->FindComponent(name))->Widget()) {
                return name;
            }
        }
        return focus ? focus->metaObject()->className() : "nothing";
    };
    // The first note is taken before any key. Inside has place 0 but takes no focus, so the start
    // is First, at place 1.
    std::vector<std::string> order{focused()};
    // Two steps forward, then two back: First, Last, round to First, back round to Last, then
    // First. Inside never appears.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{},
          Qt::KeyboardModifiers{Qt::ShiftModifier}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        QTest::keyClick(form->Window()->windowHandle(), Qt::Key_Tab, modifiers);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Last", "First", "Last", "First"}));
}

TEST_F(FormTest, ReferenceIsSetBeforeTheDefinitionIsReadAndControlsGoLastFirst) {
    std::vector<std::string> log;
    TestForm* form = nullptr;
    RegisterComponentClass(
        "TProbe", [&](TComponent* owner) { return std::make_unique<Probe>(owner, log, form); });
    const std::string path =
        WriteDefinition("form F : T\ncontrol A : TProbe\ncontrol B : TProbe\ncontrol C : TProbe\n");
    App().CreateForm(form, path, nullptr);
    // The factory refers to locals of this test, so it has to leave the registry before they go;
    // the probes already made do not need it.
    UnregisterComponentClass("TProbe");
    ASSERT_NE(form, nullptr);
    // Called directly so that the log can be read while the test still holds it; components go in
    // the reverse of the definition's order, C, B, A.
    form->DestroyComponents();
    EXPECT_EQ(log, (std::vector<std::string>{"made, reference set", "made, reference set",
                                             "made, reference set", "destroyed C", "destroyed B",
                                             "destroyed A"}));
}

// What a screen reader finds: the window as a window named by its caption, each control named
// by the label beside it (before or after it in the definition) and related to it both ways, or
// by the name the form class gives where no label stands; a combo box, which Qt names by its
// entry, by a label the user does not see.
TEST_F(FormTest, ScreenReadersFindEachControlByItsLabelOrTheNameGiven) {
    // Caption names a control that comes after it and ListCaption one that comes before, so
    // focus-control may point to a control not yet read.
    const std::string path = WriteDefinition(R"(form F : T
  caption "Окно"
control Caption : TLabel
  caption "Имя:"
  focus-control Box
control Box : TEdit
  bounds 10 10 50 21
control List : TListBox
  bounds 10 40 100 100
control ListCaption : TLabel
  caption "Список:"
  focus-control List
control Voices : TComboBox
  bounds 120 10 100 21
control Text : TRichEdit
  bounds 120 40 100 100
)");
    TestForm* form = nullptr;
    TLabel* caption = nullptr;
    App().CreateForm(form, path, [&](TestForm&, FormMembers& members) {
        members.Control("Caption", caption);
        members.AccessibleName("Voices", "Голос");
        members.AccessibleName("Text", "Текст");
    });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Messages().empty()) << Messages()[0].text;
    const auto reader = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    };
    const auto widget = [&](const char* name) {
        return static_cast<TControl*>(form->FindComponent(name))->Widget();
    };
    const auto name = [&](QObject* object) { return reader(object)->text(QAccessible::Name); };
    // Label asks for the objects that label this one, Labelled for those it labels, so the two
    // checks together cover the relation both ways.
    const auto related = [&](QObject* object, QAccessible::Relation relation) {
        std::vector<QObject*> objects;
        for (const auto& [other, kind] : reader(object)->relations(relation)) {
            objects.push_back(other->object());
        }
        return objects;
    };

    EXPECT_EQ(reader(form->Window())->role(), QAccessible::Window);
    EXPECT_EQ(name(form->Window()), "Окно");
    EXPECT_EQ(name(widget("Box")), "Имя:");
    EXPECT_EQ(related(widget("Box"), QAccessible::Label), std::vector<QObject*>{widget("Caption")});
    EXPECT_EQ(related(widget("Caption"), QAccessible::Labelled),
              std::vector<QObject*>{widget("Box")});
    EXPECT_EQ(name(widget("List")), "Список:");
    EXPECT_EQ(related(widget("ListCaption"), QAccessible::Labelled),
              std::vector<QObject*>{widget("List")});
    EXPECT_EQ(name(widget("Text")), "Текст");

    auto* voices = static_cast<QComboBox*>(widget("Voices"));
    EXPECT_EQ(name(voices->lineEdit()), "Голос");
    const std::vector<QObject*> labels = related(voices, QAccessible::Label);
    // Fatal, as the next lines read labels[0].
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(name(labels[0]), "Голос");
    EXPECT_TRUE(reader(labels[0])->state().invisible);

    // The name follows the label's present caption; a copy taken when the form was made would
    // still read "Имя:".
    caption->SetCaption("Фамилия:");
    EXPECT_EQ(name(widget("Box")), "Фамилия:");
}

// One definition that must fail, with what the error box has to say: kind is the exception's
// class, site a piece of the text before the cause, message a piece of the cause.
struct CreationFailure {
    const char* name;
    const char* definition; // a path when it starts with '!'
    const char* kind;
    const char* site;
    const char* message;
    const char* labelMember = nullptr; // also declared, as a TLabel
    const char* namedMember = nullptr; // given an accessible name
};

void PrintTo(const CreationFailure& c, std::ostream* os) {
    *os << c.name;
}

// Nothing here registers a class under this ID, so a control that asks for it fails with "Class
// not registered".
inline constexpr CLSID kNobodysClsid{
    0x0BAD0BAD, 0x0001, 0x0002, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

class FormCreationFailure : public FormTest, public ::testing::WithParamInterface<CreationFailure> {
protected:
    // Done for all cases, though only ControlThatCannotBeMade names the kind; the destructor takes
    // it out again before the next case.
    FormCreationFailure() {
        RegisterComponentClass("TNotInstalled", [](TComponent* owner) {
            return std::make_unique<TOleControl>(owner, kNobodysClsid);
        });
    }
    ~FormCreationFailure() override { UnregisterComponentClass("TNotInstalled"); }
};

// Every way the window itself can fail: nothing of it is left, the create event never runs, one
// "Application Error" box names the kind, the place and the cause, and Run gives 1 without a
// loop.
TEST_P(FormCreationFailure, IsTheApplicationErrorPath) {
    const CreationFailure& c = GetParam();
    // The ! is dropped and the rest used as a path as it is, which lets a case name a definition
    // that does not exist.
    const std::string path =
        c.definition[0] == '!' ? std::string(c.definition + 1) : WriteDefinition(c.definition);
    TestForm* form = nullptr;
    TButton* go = nullptr;
    TLabel* label = nullptr;
    bool created = false;
    App().CreateForm(form, path, [&](TestForm&, FormMembers& members) {
        // Go is declared for every case, so a definition that is read to its end has to contain a
        // TButton named Go, or it would fail for a reason other than its own.
        members.Control("Go", go);
        if (c.labelMember) {
            members.Control(c.labelMember, label);
        }
        if (c.namedMember) {
            members.AccessibleName(c.namedMember, "Name");
        }
        // Known under these names so that cases which refer to them get past the lookup and fail
        // only where they mean to.
        members.Handler("GoClick", [](TObject*) {});
        members.Handler("Create", [&](TObject*) { created = true; });
    });
    // The pointer is set before the definition is read, so after a failure in the definition null
    // means that it was cleared again.
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(App().MainForm(), nullptr);
    EXPECT_FALSE(created);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Application Error");
    EXPECT_EQ(Messages()[0].icon, MessageIcon::Error);
    const std::string& text = Messages()[0].text;
    const std::string head = std::string("Exception ") + c.kind + " in module toolkit_tests at ";
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    // The text has the form "Exception kind in module name at place.", a line break, then the
    // cause. The dot in a place such as F.Go is not followed by a line break, so the first match
    // is the end of the place.
    const auto cause = text.find(".\n");
    ASSERT_NE(cause, std::string::npos) << text;
    EXPECT_NE(text.substr(0, cause).find(c.site), std::string::npos) << text;
    EXPECT_NE(text.substr(cause + 2).find(c.message), std::string::npos) << text;
    EXPECT_EQ(App().Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FormCreationFailure,
    ::testing::Values(
        CreationFailure{"NoDefinition", "!/nonexistent/TFORM9", "EResNotFound",
                        "/nonexistent/TFORM9",
                        "Window definition /nonexistent/TFORM9 is not found"},
        CreationFailure{"BadSyntax", "form F : T\ncontrol Go : TButton\n  caption \"open\n",
                        "EReadError", "", "line 3: the quoted string is not closed"},
        CreationFailure{"UnknownKind", "form F : T\ncontrol Go : TButton\ncontrol Z : TFoo\n",
                        "EClassNotFound", "F.Z (", "Class TFoo not found"},
        CreationFailure{"UnknownHandler",
                        "form F : T\ncontrol Go : TButton\n  on click -> NoSuchClick\n",
                        "EReadError", "F.Go (", "line 3: T has no handler \"NoSuchClick\""},
        CreationFailure{"UnknownFormHandler",
                        "form F : T\n  on create -> Nope\ncontrol Go : TButton\n", "EReadError",
                        "F (", "line 2: T has no handler \"Nope\""},
        CreationFailure{"UnknownFormEvent",
                        "form F : T\n  on paint -> Create\ncontrol Go : TButton\n", "EReadError",
                        "F (", "line 2: the window has no event \"paint\""},
        CreationFailure{"EventTheKindLacks",
                        "form F : T\ncontrol Go : TButton\n  on change -> GoClick\n", "EReadError",
                        "F.Go (", "line 3: TButton has no event \"change\""},
        CreationFailure{"UnknownSetting", "form F : T\ncontrol Go : TButton\n  colour red\n",
                        "EReadError", "F.Go (", "line 3: \"colour\": TButton has no such setting"},
        CreationFailure{"UnknownFormSetting", "form F : T\n  colour red\ncontrol Go : TButton\n",
                        "EReadError", "F (", "line 2: \"colour\": the window has no such setting"},
        CreationFailure{
            "MemberOfAnotherKind", "form F : T\ncontrol Go : TButton\ncontrol Caption : TButton\n",
            "EReadError", "F.Caption (",
            "line 3: the field \"Caption\" is declared of another kind than TButton", "Caption"},
        CreationFailure{"DeclaredMemberMissing", "form F : T\ncontrol Go : TButton\n", "EReadError",
                        "F (", "no control \"Missing\", which T declares", "Missing"},
        CreationFailure{"NamedMemberMissing", "form F : T\ncontrol Go : TButton\n", "EReadError",
                        "F (", "no control \"Missing\", which T names", nullptr, "Missing"},
        CreationFailure{
            "LabelForNoControl",
            "form F : T\ncontrol Go : TButton\ncontrol L : TLabel\n  focus-control Nope\n",
            "EReadError", "F.L (",
            "line 4: \"focus-control\": the window has no other control \"Nope\" for the label"},
        CreationFailure{
            "LabelForItself",
            "form F : T\ncontrol Go : TButton\ncontrol L : TLabel\n  focus-control L\n",
            "EReadError", "F.L (",
            "line 4: \"focus-control\": the window has no other control \"L\" for the label"},
        CreationFailure{"ControlThatCannotBeMade",
                        "form F : T\n  on create -> Create\ncontrol Go : TButton\n"
                        "control Agent1 : TNotInstalled\n",
                        "EOleSysError", "F.Agent1 (", "Class not registered"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
