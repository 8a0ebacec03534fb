// SPDX-License-Identifier: GPL-3.0-or-later
#include "Monkey.h"

#include "Form1.h"
#include "Keyboard.h"
#include "RandomText.h"
#include "toolkit/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <set>
#include <thread>

namespace {

// Braces evaluate left to right, so x is drawn before y and a seed replays the same point. Left 10
// and width 5 give 10 to 14; an empty rectangle gives its corner, as Below must not get 0.
QPoint RandomPointIn(Dice& dice, const QRect& rect) {
    return {rect.left() + dice.Below(std::max(1, rect.width())),
            rect.top() + dice.Below(std::max(1, rect.height()))};
}

QWidget* Window() {
    return Form1->Window();
}
QComboBox* Combo() {
    return static_cast<QComboBox*>(Form1->ComboBox1->Widget());
}
QListWidget* List() {
    return static_cast<QListWidget*>(Form1->ListBox1->Widget());
}

// Every shown top-level window but the main one and popups: the character's and its balloon.
std::vector<QWidget*> CharacterWindows() {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != Window() && widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            found.push_back(widget);
        }
    }
    return found;
}

// toString gives the portable form by default, so the names do not change with the user's
// language.
std::string KeyName(Qt::Key key) {
    return QKeySequence(key).toString().toStdString();
}

// Cuts to 40 UTF-16 units before escaping, so a line break counts as one. The number in brackets
// is the length of the whole text: 50 units show as the first 40, "..." and "(50 chars)".
std::string Printable(const QString& text) {
    QString shown = text.left(40);
    shown.replace('\n', "\\n").replace('\t', "\\t");
    return "\"" + shown.toStdString() + (text.size() > 40 ? "...\"" : "\"") + " (" +
           std::to_string(text.size()) + " chars)";
}

} // namespace

Monkey::Monkey(bool trace, Dice& dice, Watchdog& watchdog,
               testing_toolkit::PresenterRecord& presenter, const CharacterFileSet& files)
    : trace_(trace), dice_(dice), watchdog_(watchdog), presenter_(presenter), files_(files) {
    // The numbers are relative weights with a sum of 104, so "click anywhere" comes up in about
    // 19% of the draws; adding an action lowers the share of the others. The lambdas hold `this`,
    // so a copied monkey's actions would still drive the first one.
    actions_ = {
        {"click anywhere", 20, [this] { ClickAnywhere(); }},
        {"wheel anywhere", 4, [this] { TurnWheelAnywhere(); }},
        {"list pick", 12, [this] { PickListItem(); }},
        {"list keys", 8, [this] { PressListKeys(); }},
        {"move", 10, [this] { MoveCharacter(); }},
        {"speech mode pick", 8, [this] { PickSpeechMode(); }},
        {"speech mode typing", 5, [this] { TypeSpeechMode(); }},
        {"speak", 8, [this] { Speak(); }},
        {"long paste", 3, [this] { PasteLongText(); }},
        {"rapid speak", 3, [this] { SpeakRapidly(); }},
        {"open file", 3, [this] { OpenFile(false); }},
        {"change the shown file", 2, [this] { ChangeShownFile(); }},
        {"drag character", 6, [this] { DragCharacterWindow(); }},
        {"keys in window", 8, [this] { PressKeysInWindow(); }},
        {"resize window", 2, [this] { ResizeWindow(); }},
        {"rest", 2, [this] { Rest(); }},
    };
}

// Ends at the action count or the time limit, whichever comes first. The time is looked at only
// between actions, so a long one runs past it. step_ is not reset here, so the numbers go on
// rising over several runs.
void Monkey::Run(int actions, std::chrono::milliseconds timeLimit) {
    std::vector<int> weights;
    for (const Action& action : actions_) {
        weights.push_back(action.weight);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (int done = 0; done < actions && std::chrono::steady_clock::now() < deadline;
         ++done, ++step_) {
        const Action& action = actions_[static_cast<std::size_t>(dice_.Weighted(weights))];
        ++counts_[action.kind];
        // Announced by kind first, so that a hang before the action's own, finer message still has
        // a name.
        Announce(action.kind);
        action.run();
        Pump(dice_.Between(0, 6));
    }
}

// Runs the event loop for at least the given time, in slices of at most 20 ms: Pump(50) takes
// three slices, about 60 ms. Pump(0) still handles once what is waiting.
void Monkey::Pump(int milliseconds) {
    Application->ProcessMessages();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        QTest::qWait(std::min(milliseconds, 20));
        Application->ProcessMessages();
    }
}

// Does slow file work on a second thread while this one keeps handling events, so that the disk's
// time is not taken for the window failing to answer. `work` must keep away from widgets, which
// belong to the main thread. It may capture locals by reference, since this returns only after the
// join.
void Monkey::Beside(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception that leaves a thread's function ends the whole program, so it is
            // carried over and thrown again on the main thread.
            failure = std::current_exception();
        }
        // Set after a failure too, or the loop below would wait forever.
        done = true;
    });
    while (!done) {
        Pump(10);
    }
    // `failure` is read only after the join, when the worker can no longer be writing it.
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Called before the step it names, so that a hang or crash is put down to the right one. The
// watchdog gets the line even when nothing is traced.
void Monkey::Announce(const std::string& doing) {
    const std::string line = "#" + std::to_string(step_) + " " + doing;
    watchdog_.Beat(line);
    if (trace_) {
        std::cerr << line << std::endl;
    }
}

// Sends to the native window rather than a widget, so that Qt itself finds the receiver, as with a
// real mouse. `global` is a screen position, mapped anew for each event because the window may
// have moved since the last one.
void Monkey::MouseAt(QWidget* window, QPoint global, QTest::MouseAction action,
                     Qt::MouseButton button) {
    QWindow* handle = window->windowHandle();
    // A widget without a native window of its own gets nothing.
    if (!handle) {
        return;
    }
    const QPoint local = handle->mapFromGlobal(global);
    switch (action) {
    case QTest::MouseClick:
        QTest::mouseClick(handle, button, {}, local);
        break;
    case QTest::MouseDClick:
        QTest::mouseDClick(handle, button, {}, local);
        break;
    case QTest::MousePress:
        QTest::mousePress(handle, button, {}, local);
        break;
    case QTest::MouseRelease:
        QTest::mouseRelease(handle, button, {}, local);
        break;
    case QTest::MouseMove:
        QTest::mouseMove(handle, local);
        break;
    }
}

void Monkey::ClickAnywhere() {
    const QPoint local = RandomPointIn(dice_, Window()->rect());
    // The second draw is made only when the first fails: 85% left, 10.5% right (0.15 * 0.7) and
    // 4.5% middle.
    const Qt::MouseButton button = dice_.Chance(0.85)  ? Qt::LeftButton
                                   : dice_.Chance(0.7) ? Qt::RightButton
                                                       : Qt::MiddleButton;
    const bool twice = dice_.Chance(0.1);
    Announce("click " + std::string(twice ? "twice " : "") + "at " + std::to_string(local.x()) +
             "," + std::to_string(local.y()) + " button " + std::to_string(int(button)));
    MouseAt(Window(), Window()->mapToGlobal(local), twice ? QTest::MouseDClick : QTest::MouseClick,
            button);
}

void Monkey::TurnWheelAnywhere() {
    const std::vector<QWidget*> controls = {Form1->ListBox1->Widget(), Form1->ComboBox1->Widget(),
                                            Form1->RichEdit1->Widget(), Form1->PosX->Widget()};
    // Half of the turns go to any point of the window, which is often bare; the other half surely
    // hit one of the four controls.
    const QPoint local = dice_.Chance(0.5) ? RandomPointIn(dice_, Window()->rect()) : [&] {
        QWidget* control = dice_.Pick(controls);
        return control->mapTo(Window(), RandomPointIn(dice_, control->rect()));
    }();
    // childAt gives null where no child lies, and the window itself then takes the wheel.
    QWidget* under = Window()->childAt(local);
    if (!under) {
        under = Window();
    }
    const int notches = dice_.Chance(0.5) ? dice_.Between(1, 3) : -dice_.Between(1, 3);
    Announce("wheel " + std::to_string(notches) + " over " + under->metaObject()->className() +
             " at " + std::to_string(local.x()) + "," + std::to_string(local.y()));
    // The event carries the position in the receiver's own coordinates, not the window's.
    const QPoint position = under->mapFrom(Window(), local);
    // Qt counts 120 units to one notch, so two notches up are 240 and three down are -360.
    QWheelEvent wheel(position, under->mapToGlobal(position), {}, QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(under, &wheel);
}

void Monkey::PickListItem() {
    QListWidget* list = List();
    // Below needs n > 0, so an empty list gets a click at a random point instead of a row.
    if (list->count() == 0) {
        Announce("click in the empty list");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          RandomPointIn(dice_, list->viewport()->rect()));
        return;
    }
    const int row = dice_.Below(list->count());
    Announce("list pick " + std::to_string(row) + " " + list->item(row)->text().toStdString());
    // Scrolled to first, because the rectangle of a row out of sight lies outside the viewport and
    // the click would miss. The viewport, not the list, is what receives the mouse.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void Monkey::PressListKeys() {
    // Down and Up stand here twice, so each has 2 chances in 8 and the others 1 in 8.
    static const std::vector<Qt::Key> keys = {Qt::Key_Down,     Qt::Key_Down,  Qt::Key_Up,
                                              Qt::Key_Up,       Qt::Key_Home,  Qt::Key_End,
                                              Qt::Key_PageDown, Qt::Key_PageUp};
    QListWidget* list = List();
    list->setFocus();
    const int presses = dice_.Between(1, 6);
    for (int i = 0; i < presses; ++i) {
        const Qt::Key key = dice_.Pick(keys);
        Announce("list key " + KeyName(key));
        QTest::keyClick(list, key);
        // With 0 to 3 ms between keys, the next one can arrive while the work started by the last
        // is still going on.
        Pump(dice_.Between(0, 3));
    }
}

// `edit` must be a QLineEdit, as the casts below do not check it. The paste is played by insert()
// over a full selection, which replaces the old text and leaves the clipboard alone.
void Monkey::EnterCoordinate(QWidget* edit) {
    const QString text = random_text::Coordinate(dice_);
    edit->setFocus();
    if (dice_.Chance(0.7)) {
        Announce("type coordinate " + Printable(text));
        keyboard::ClearAll(edit);
        keyboard::Type(edit, text);
    } else {
        Announce("paste coordinate " + Printable(text));
        static_cast<QLineEdit*>(edit)->selectAll();
        static_cast<QLineEdit*>(edit)->insert(text);
    }
}

// Each box is left as it was in one case of five, so about 4% of the moves (0.2 * 0.2) press the
// button with both old values.
void Monkey::MoveCharacter() {
    if (dice_.Chance(0.8)) {
        EnterCoordinate(Form1->PosX->Widget());
    }
    if (dice_.Chance(0.8)) {
        EnterCoordinate(Form1->PosY->Widget());
    }
    Announce("press Переместить with " + Form1->PosX->Text() + " / " + Form1->PosY->Text());
    Press(Form1->Button2->Widget());
}

// With `keyboard` true the button is always pressed by the space bar and no dice are drawn;
// otherwise four presses in five use the mouse.
void Monkey::Press(QWidget* button, bool keyboard) {
    if (!keyboard && dice_.Chance(0.8)) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
}

void Monkey::PickSpeechMode() {
    QComboBox* combo = Combo();
    combo->setFocus();
    // Half of the time a key goes to the closed box and the list stays shut; the rest goes through
    // the open list.
    if (dice_.Chance(0.5)) {
        static const std::vector<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown,
                                                  Qt::Key_PageUp};
        const Qt::Key key = dice_.Pick(keys);
        Announce("speech mode key " + KeyName(key));
        QTest::keyClick(combo, key);
        return;
    }
    Announce("speech mode list open");
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    Pump(dice_.Between(0, 10));
    QAbstractItemView* view = combo->view();
    // The list may not have opened, or may have closed during the pump; there is then nothing to
    // send keys to.
    if (!view->isVisible()) {
        return;
    }
    const int moves = dice_.Between(0, 12);
    for (int i = 0; i < moves; ++i) {
        QTest::keyClick(view, dice_.Chance(0.8) ? Qt::Key_Down : Qt::Key_Up);
    }
    const bool choose = dice_.Chance(0.85);
    Announce(std::string("speech mode list ") + (choose ? "choose" : "escape") + " after " +
             std::to_string(moves) + " moves");
    QTest::keyClick(view, choose ? Qt::Key_Return : Qt::Key_Escape);
}

void Monkey::TypeSpeechMode() {
    // Read afresh each time, so that the typing is made from what the box holds now.
    QStringList entries;
    for (int i = 0; i < Combo()->count(); ++i) {
        entries << Combo()->itemText(i);
    }
    const QString text = random_text::ComboTyping(dice_, entries);
    QLineEdit* edit = Combo()->lineEdit();
    edit->setFocus();
    if (dice_.Chance(0.6)) {
        keyboard::ClearAll(edit);
    }
    // After ClearAll the backspaces find nothing to erase; without it they eat into the present
    // entry before the new text is typed.
    const int erase = dice_.Chance(0.3) ? dice_.Between(1, 5) : 0;
    Announce("speech mode typing " + Printable(text) + " after " + std::to_string(erase) +
             " backspaces");
    for (int i = 0; i < erase; ++i) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    keyboard::Type(edit, text);
}

void Monkey::Speak() {
    auto* edit = static_cast<QPlainTextEdit*>(Form1->RichEdit1->Widget());
    const QString text = random_text::Speech(dice_);
    edit->setFocus();
    if (dice_.Chance(0.7)) {
        keyboard::ClearAll(edit);
    }
    // Typing costs an event for each character, so a text over 80 units is always inserted whole,
    // and no draw is made for it.
    if (text.size() <= 80 && dice_.Chance(0.8)) {
        Announce("type text " + Printable(text));
        keyboard::Type(edit, text);
    } else {
        Announce("paste text " + Printable(text));
        edit->insertPlainText(text);
    }
    Announce("press Читать текст");
    Press(Form1->Button3->Widget());
}

// Speaks once with the first entry of each engine and waits for the end before the next. It draws
// nothing from the dice, so calling it does not shift the random actions that follow.
void Monkey::SpeakWithEveryEngine() {
    QComboBox* combo = Combo();
    std::set<QString> engines;
    for (int row = 0; row < combo->count(); ++row) {
        // "Afrikaans (espeak-ng)": the engine is named last, in brackets.
        const QString item = combo->itemText(row);
        // Keeps the part from the last bracket on, here "(espeak-ng)", so that all languages of
        // one engine give the same key and only the first is spoken.
        const QString engine = item.mid(item.lastIndexOf('('));
        if (!engines.insert(engine).second) {
            continue;
        }
        Announce("speak with " + engine.toStdString());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = combo->view();
        // The row is only marked here; the Return key below makes the choice, as a user would.
        view->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        auto* edit = static_cast<QPlainTextEdit*>(Form1->RichEdit1->Widget());
        edit->setFocus();
        keyboard::ClearAll(edit);
        keyboard::Type(edit, "Hello.");
        Press(Form1->Button3->Widget(), true);
        // The balloon shows with the first word heard, and goes once the word is said.
        WaitFor([] { return CharacterWindows().size() >= 2; });
        // Must be over before the next engine's turn, or the old balloon would pass for the new
        // one. The character alone makes one window, with its balloon two.
        WaitFor([] { return CharacterWindows().size() < 2; });
    }
}

// Returns when the condition holds or after 60 seconds, without telling which. The condition is
// tested before the first pump, so one that already holds costs no time.
void Monkey::WaitFor(const std::function<bool()>& holds) {
    // A bound on a hang, not a measure.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!holds() && std::chrono::steady_clock::now() < until) {
        Pump(20);
    }
}

void Monkey::PasteLongText() {
    QWidget* edit = Form1->RichEdit1->Widget();
    const QString text = random_text::LongPaste(dice_);
    edit->setFocus();
    if (dice_.Chance(0.5)) {
        keyboard::ClearAll(edit);
    }
    const bool control = dice_.Chance(0.5);
    Announce(std::string("long paste by ") + (control ? "Ctrl+V " : "Shift+Insert ") +
             Printable(text));
    // Uses the real clipboard, unlike the insertion in Speak, so the box's own paste code runs.
    // The text stays there, and a later Ctrl+V from PressKeysInWindow can paste it again.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, control ? Qt::Key_V : Qt::Key_Insert,
                    control ? Qt::ControlModifier : Qt::ShiftModifier);
}

void Monkey::SpeakRapidly() {
    const int presses = dice_.Between(5, 40);
    Announce("press Читать текст " + std::to_string(presses) + " times with " +
             std::to_string(Form1->RichEdit1->Text().size()) + " bytes in the box");
    // The pauses of 0 to 2 ms are meant to be shorter than any speech, so that presses land on one
    // still being started or spoken.
    for (int i = 0; i < presses; ++i) {
        Press(Form1->Button3->Widget());
        Pump(dice_.Between(0, 2));
    }
}

void Monkey::OpenFile(bool keyboard) {
    const std::size_t messagesBefore = presenter_.messages.size();
    // Of 100 openings about 50 take a good file, 33 an unreadable one and 12 a damaged one; the
    // last 5 leave the answer empty, which cancels the dialog.
    const int kind = dice_.Weighted({50, 33, 12, 5});
    std::optional<std::string> answer;
    if (kind == 0) {
        answer = dice_.Pick(files_.Good());
    } else if (kind == 1) {
        answer = dice_.Pick(files_.Unreadable());
    } else if (kind == 2) {
        answer = dice_.Pick(files_.Damaged());
    }
    Announce("open " + answer.value_or("(cancel)"));
    // An answer left over from a press that opened no dialog would otherwise be given to this one.
    presenter_.dialogAnswers.clear();
    presenter_.dialogAnswers.push_back(answer);
    Press(Form1->Button1->Widget(), keyboard);
    Pump(dice_.Between(0, 50));

    // An answer still queued means that no dialog asked for it, so there is no outcome to judge.
    if (!presenter_.dialogAnswers.empty()) {
        return;
    }
    // Compared with the count taken before the press, so that older messages are not held against
    // this file.
    const bool reported = presenter_.messages.size() > messagesBefore;
    if (kind == 0 && (reported || Form1->ListBox1->Items().Count() == 0)) {
        surprises_.push_back("opening " + *answer + " failed: " +
                             (reported ? presenter_.messages.back().text : "empty list"));
    }
    // Only good and unreadable files have a certain outcome. A damaged one may open or be refused,
    // so kind 2 is not judged.
    if (kind == 1 && !reported) {
        surprises_.push_back("opening " + *answer + " was not refused");
    }
}

void Monkey::ChangeShownFile() {
    // Puts the whole Genie back first, since the last call may have left the robot or a cut file
    // there.
    Beside([this] { files_.WriteChanging(false); });
    Announce("open " + files_.Changing() + " to change it while shown");
    presenter_.dialogAnswers.clear();
    presenter_.dialogAnswers.push_back(files_.Changing());
    Press(Form1->Button1->Widget());
    // The wait of 0 to 300 ms lets the change strike at different moments after the opening.
    Pump(dice_.Between(0, 300));
    const int how = dice_.Weighted({40, 40, 20});
    if (how == 0) {
        Announce("write the robot over the shown file");
        Beside([this] { files_.WriteChanging(true); });
    } else if (how == 1) {
        const auto whole = QFileInfo(QString::fromStdString(files_.Changing())).size();
        // Always shorter than the file: of 1000 bytes it keeps 0 to 999. The max keeps Below's n
        // above 0 when the file is empty.
        const qint64 size = dice_.Below(static_cast<int>(std::max<qint64>(1, whole)));
        Announce("cut the shown file to " + std::to_string(size) + " bytes");
        Beside([this, size] { files_.CutChanging(size); });
    } else {
        Announce("write Genie again over the shown file");
        Beside([this] { files_.WriteChanging(false); });
    }
    Pump(dice_.Between(0, 50));
    // Picks from the list after the change, so that the program has to go on with a file that is
    // no longer what it opened.
    PickListItem();
}

void Monkey::DragCharacterWindow() {
    const std::vector<QWidget*> windows = CharacterWindows();
    if (windows.empty()) {
        Announce("drag: no character window shown");
        return;
    }
    // Events handled during the drag can destroy the window; the QPointer then turns null, which
    // ends the loop below.
    const QPointer<QWidget> target = dice_.Pick(windows);
    const Qt::MouseButton button = dice_.Chance(0.9) ? Qt::LeftButton : Qt::RightButton;
    QPoint pointer = target->mapToGlobal(RandomPointIn(dice_, target->rect()));
    Announce("drag " + target->objectName().toStdString() + " " +
             target->metaObject()->className() + " from " + std::to_string(pointer.x()) + "," +
             std::to_string(pointer.y()));
    MouseAt(target, pointer, QTest::MousePress, button);
    const int moves = dice_.Between(0, 12);
    for (int i = 0; i < moves && target; ++i) {
        pointer += QPoint(dice_.Between(-120, 120), dice_.Between(-120, 120));
        MouseAt(target, pointer, QTest::MouseMove, button);
        Pump(dice_.Between(0, 15));
        if (dice_.Chance(0.02)) {
            // Pressed from the keyboard, because the mouse button is still held down by the drag.
            OpenFile(true);
        }
    }
    // The release is sent even if the window is gone, then to the main window, so that the button
    // does not stay down for the actions that follow.
    MouseAt(target ? target.data() : Window(), pointer, QTest::MouseRelease, button);
}

void Monkey::PressKeysInWindow() {
    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const std::vector<Chord> chords = {
        {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Down, Qt::AltModifier},     {Qt::Key_Tab, Qt::ControlModifier}};
    static const std::vector<Qt::Key> keys = {
        Qt::Key_Tab,   Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Space, Qt::Key_Return,
        Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up,        Qt::Key_Down,  Qt::Key_Left,
        Qt::Key_Right, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F4,    Qt::Key_A,
        Qt::Key_7,     Qt::Key_Minus,  Qt::Key_Home,      Qt::Key_End};
    QWindow* handle = Window()->windowHandle();
    const int presses = dice_.Between(1, 5);
    for (int i = 0; i < presses && handle; ++i) {
        // One press in five is a chord. The rest are plain keys, of which Tab has 2 chances in 19,
        // so the focus keeps wandering.
        const Chord chord =
            dice_.Chance(0.2) ? dice_.Pick(chords) : Chord{dice_.Pick(keys), Qt::NoModifier};
        Announce("key " + KeyName(chord.key) + " modifiers " +
                 std::to_string(int(chord.modifiers)));
        // Sent to the window and not to a chosen widget, so that it reaches whatever has the
        // focus.
        QTest::keyClick(handle, chord.key, chord.modifiers);
        Pump(dice_.Between(0, 3));
    }
}

void Monkey::ResizeWindow() {
    const QSize size(dice_.Between(120, 900), dice_.Between(80, 700));
    Announce("resize window to " + std::to_string(size.width()) + "x" +
             std::to_string(size.height()));
    // Qt holds the size to the window's minimum, so the result can be larger than the size
    // announced.
    Window()->resize(size);
}

// Sends no input, so that what earlier actions began can run on undisturbed for 50 to 300 ms.
void Monkey::Rest() {
    const int milliseconds = dice_.Between(50, 300);
    Announce("rest " + std::to_string(milliseconds) + " ms");
    Pump(milliseconds);
}
