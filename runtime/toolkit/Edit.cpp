// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Edit.h"

#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"

#include <QLineEdit>

// Wraps Qt's single-line text field as a control, converting between std::string and QString at
// the boundary. The base class is built first, so Widget() already returns the new field when
// edit_ is set.
TEdit::TEdit(TComponent* owner)
    : TControl(owner, new QLineEdit), edit_(static_cast<QLineEdit*>(Widget())) {}

std::string TEdit::Text() const {
    return FromQString(edit_->text());
}

void TEdit::SetText(const std::string& text) {
    edit_->setText(ToQString(text));
}

bool TEdit::ApplySetting(const Setting& setting) {
    if (setting.Key() == "text") {
        setting.ExpectCount(1);
        edit_->setText(QString::fromUtf8(setting.String(0)));
        return true;
    }
    return TControl::ApplySetting(setting);
}
