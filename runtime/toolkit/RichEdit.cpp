// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/RichEdit.h"

#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"

#include "RichEditWidget.h"
#include "translation/Tr.h"

using translation::Filled;
using translation::Tr;

// Wraps a RichEditWidget as a form control whose text the program reads and replaces whole, and
// whose look comes from definition settings. edit_ is the same widget that TControl was given, so
// both act on one box. Wrapping is on until a "word-wrap" setting says otherwise.
TRichEdit::TRichEdit(TComponent* owner)
    : TControl(owner, new RichEditWidget), edit_(static_cast<QPlainTextEdit*>(Widget())) {
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setTabChangesFocus(true);
}

std::string TRichEdit::Text() const {
    return FromQString(edit_->toPlainText());
}

// Replacing the text this way also clears the undo history.
void TRichEdit::SetText(const std::string& text) {
    edit_->setPlainText(ToQString(text));
}

bool TRichEdit::ApplySetting(const Setting& setting) {
    const std::string& key = setting.Key();
    if (key == "text") {
        setting.ExpectCount(1);
        // The definition's UTF-8 goes straight to Qt, without the narrow encoding SetText expects.
        edit_->setPlainText(QString::fromUtf8(setting.String(0)));
    } else if (key == "word-wrap") {
        setting.ExpectCount(1);
        edit_->setLineWrapMode(setting.Boolean(0) ? QPlainTextEdit::WidgetWidth
                                                  : QPlainTextEdit::NoWrap);
    } else if (key == "scroll-bars") {
        setting.ExpectCount(1);
        const std::string& bars = setting.Word(0);
        if (bars != "none" && bars != "both") {
            setting.Fail(Filled(Tr("toolkit", "scroll bars: expected none or both")));
        }
        // With "both", a bar appears only when the text overflows in its direction.
        const auto policy = bars == "none" ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        edit_->setHorizontalScrollBarPolicy(policy);
        edit_->setVerticalScrollBarPolicy(policy);
    } else if (key == "want-return") {
        setting.ExpectCount(1);
        // "yes" is accepted and changes nothing, since Enter begins a new line anyway.
        if (!setting.Boolean(0)) {
            setting.Fail(Filled(Tr("toolkit", "Enter always begins a new line in this box")));
        }
    } else {
        return TControl::ApplySetting(setting);
    }
    return true;
}
