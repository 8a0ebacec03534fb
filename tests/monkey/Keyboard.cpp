// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keyboard.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace keyboard {
namespace {

// sendEvent delivers before it returns, so the event can live on the stack.
void Commit(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void Type(QWidget* widget, const QString& text) {
    // Goes by code point, because an emoji is two UTF-16 units and neither half means anything
    // alone.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (codePoint == U'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (codePoint == U'\t') {
            QTest::keyClick(widget, Qt::Key_Tab);
        } else if (codePoint == U' ') {
            QTest::keyClick(widget, Qt::Key_Space);
        } else if (codePoint < 0x10000 && character.at(0).isPrint()) {
            // Below 0x10000 the character is a single QChar, so at(0) is all of it. The key is
            // unknown and only the text counts.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
        } else {
            Commit(widget, character);
        }
    }
}

// Sent as keys, so it works through the box's own handling of Ctrl+A and Delete.
void ClearAll(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
}

} // namespace keyboard
