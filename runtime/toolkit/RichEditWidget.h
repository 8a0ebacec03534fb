// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt text box behind TRichEdit, made to behave as a rich-edit box: the user types and pastes
// plain text only, and no more of it than the box holds, as a rich-edit box whose program sets
// no limit holds 32,767 characters; a paste cut short, or a key that finds the box full, is told
// beside the box. Words wrap, and a word too long for a line breaks anywhere. Text set by the
// program is not limited.
#pragma once

#include <QPlainTextEdit>

class RichEditWidget : public QPlainTextEdit {
public:
    // The most characters the user may bring into the box.
    static constexpr int kTextLimit = 32767;

    RichEditWidget();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many more characters fit, the selection (which new text replaces) counted as free.
    int Room() const;
    // Says beside the box that it is full, and what of `wanted` characters went in.
    void TellFull(int wanted, int taken);
    // Breaks lines anywhere while a word is too long to look for its end at every line.
    void ChooseWrap();
};
