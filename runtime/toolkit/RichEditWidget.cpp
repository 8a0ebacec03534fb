// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichEditWidget.h"

#include "translation/Tr.h"

#include <algorithm>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>

using translation::Filled;
using translation::Tr;

namespace {

// Qt looks for the end of a word at every line it breaks within it, which costs the square of
// the word's length: past this many characters a word is broken anywhere instead.
constexpr int kLongestWord = 1000;

bool HasLongWord(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord) {
            return true;
        }
    }
    return false;
}

// At most `count` characters from the start of `text`, not cutting a surrogate pair in two.
QString Start(const QString& text, int count) {
    if (count <= 0) {
        return {};
    }
    if (count < text.size() && text.at(count - 1).isHighSurrogate()) {
        --count;
    }
    return text.left(count);
}

} // namespace

RichEditWidget::RichEditWidget() {
    ChooseWrap();
    // Told of a change before the change is laid out, so that a long word is laid out once,
    // broken anywhere.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int, int) { ChooseWrap(); });
}

bool RichEditWidget::canInsertFromMimeData(const QMimeData* source) const {
    // Qt's own paste reads past the end of a clipboard that offers no format at all (nothing
    // copied yet) and crashes.
    return source && source->hasText();
}

void RichEditWidget::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) {
        return;
    }
    const QString text = source->text();
    const QString taken = Start(text, Room());
    if (!taken.isEmpty()) {
        insertPlainText(taken);
    }
    if (taken.size() < text.size()) {
        TellFull(static_cast<int>(text.size()), static_cast<int>(taken.size()));
    }
}

void RichEditWidget::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tab moves the focus on; Ctrl and Meta make shortcuts.
    const bool inserts =
        newLine || (!typed.isEmpty() && typed.at(0).isPrint() &&
                    !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier));
    if (inserts && Room() < std::max<qsizetype>(1, typed.size())) {
        event->accept();
        TellFull(1, 0);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RichEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() > Room()) {
        // The text composed so far goes; nothing of it is committed.
        QInputMethodEvent refused(QString(), {});
        QPlainTextEdit::inputMethodEvent(&refused);
        TellFull(static_cast<int>(event->commitString().size()), 0);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

int RichEditWidget::Room() const {
    const QTextCursor cursor = textCursor();
    // The document counts one paragraph separator past the end.
    const int length = document()->characterCount() - 1;
    // The program may have put more in than the user could.
    return std::max(0, kTextLimit - length + (cursor.selectionEnd() - cursor.selectionStart()));
}

void RichEditWidget::TellFull(int wanted, int taken) {
    QApplication::beep();
    const std::string message =
        wanted > 1 ? Filled(Tr("toolkit", "The box holds no more than %1 characters: of %2, %3 "
                                          "were put in"),
                            kTextLimit, wanted, taken)
                   : Filled(Tr("toolkit", "The box holds no more than %1 characters"), kTextLimit);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), QString::fromStdString(message), this);
}

void RichEditWidget::ChooseWrap() {
    const QTextOption::WrapMode wanted = HasLongWord(toPlainText())
                                             ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != wanted) {
        setWordWrapMode(wanted);
    }
}
