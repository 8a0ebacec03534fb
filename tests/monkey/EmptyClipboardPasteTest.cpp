// SPDX-License-Identifier: GPL-3.0-or-later
// Found by the monkey: pasting into the text boxes of the real window while nothing has been
// copied (an empty clipboard, no primary selection on the X display). The program must go on
// with the text as it was; Qt 6.4's plain-text box dereferences the empty format list of such a
// paste and crashes the whole program.
#include "Form1.h"
#include "Keyboard.h"
#include "RealProgram.h"
#include "RecordingPresenter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

enum class Gesture { ControlV, ShiftInsert, MiddleClick };

struct PasteCase {
    const char* name;
    std::function<QWidget*()> box;
    Gesture gesture;
};

void PrintTo(const PasteCase& paste, std::ostream* out) {
    *out << paste.name;
}

QWidget* RichEdit() {
    return Form1->RichEdit1->Widget();
}
QWidget* PosX() {
    return Form1->PosX->Widget();
}
QWidget* ComboEdit() {
    return static_cast<QComboBox*>(Form1->ComboBox1->Widget())->lineEdit();
}

QString TextOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return QString::fromStdString(Form1->RichEdit1->Text());
}

// The gesture as the X server delivers it: to the window, which routes it to the box.
void Paste(QWidget* box, Gesture gesture) {
    QWindow* window = Form1->Window()->windowHandle();
    switch (gesture) {
    case Gesture::ControlV:
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        break;
    case Gesture::ShiftInsert:
        QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Gesture::MiddleClick:
        QTest::mouseClick(window, Qt::MiddleButton, {},
                          box->mapTo(Form1->Window(), box->rect().center()));
        break;
    }
}

class EmptyClipboardPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(EmptyClipboardPasteTest, LeavesTheTextAsItWas) {
    testing_toolkit::RecordingPresenterScope presenter;
    RealProgram program;
    ASSERT_NE(Form1, nullptr);
    QString before;
    QString after;
    const int exitCode = program.Run([&] {
        if (!QTest::qWaitForWindowExposed(Form1->Window())) {
            ADD_FAILURE() << "the main window is never shown";
            Form1->Close();
            return;
        }
        QWidget* box = GetParam().box();
        box->setFocus();
        keyboard::ClearAll(box);
        keyboard::Type(box, "abc");
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        QCoreApplication::processEvents();
        before = TextOf(box);
        Paste(box, GetParam().gesture);
        QCoreApplication::processEvents();
        after = TextOf(box);
        Form1->Close();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(before, "abc");
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    TextBoxes, EmptyClipboardPasteTest,
    ::testing::Values(PasteCase{"PosXControlV", PosX, Gesture::ControlV},
                      PasteCase{"PosXMiddleClick", PosX, Gesture::MiddleClick},
                      PasteCase{"SpeechModeControlV", ComboEdit, Gesture::ControlV},
                      PasteCase{"SpeechModeMiddleClick", ComboEdit, Gesture::MiddleClick},
                      PasteCase{"RichEditControlV", RichEdit, Gesture::ControlV},
                      PasteCase{"RichEditShiftInsert", RichEdit, Gesture::ShiftInsert},
                      PasteCase{"RichEditMiddleClick", RichEdit, Gesture::MiddleClick}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

} // namespace
