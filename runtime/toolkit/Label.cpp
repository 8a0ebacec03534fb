// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Label.h"

#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"

#include <QLabel>

TLabel::TLabel(TComponent* owner)
    : TControl(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const {
    return FromQString(label_->text());
}

void TLabel::SetCaption(const std::string& caption) {
    label_->setText(ToQString(caption));
    FitText();
}

void TLabel::SetBold(bool bold) {
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
    FitText();
}

void TLabel::FitText() {
    label_->resize(label_->sizeHint());
}

bool TLabel::ApplySetting(const Setting& setting) {
    if (setting.Key() == "caption") {
        setting.ExpectCount(1);
        label_->setText(QString::fromUtf8(setting.String(0)));
        return true;
    }
    if (setting.Key() == "bold") {
        setting.ExpectCount(0);
        SetBold(true);
        return true;
    }
    return TControl::ApplySetting(setting);
}
