// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Button.h"

#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"

#include <QPushButton>

TButton::TButton(TComponent* owner)
    : TControl(owner, new QPushButton), button_(static_cast<QPushButton*>(Widget())) {
    // Enter presses a focused button as Space does.
    button_->setAutoDefault(true);
    QObject::connect(button_, &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const {
    return FromQString(button_->text());
}

void TButton::SetCaption(const std::string& caption) {
    button_->setText(ToQString(caption));
}

void TButton::Click() {
    if (OnClick) {
        DispatchEvent([this] { OnClick(this); });
    }
}

bool TButton::ApplySetting(const Setting& setting) {
    if (setting.Key() == "caption") {
        setting.ExpectCount(1);
        // The definition's string is decoded as UTF-8 here, while SetCaption converts a program
        // string through ToQString.
        button_->setText(QString::fromUtf8(setting.String(0)));
        return true;
    }
    return TControl::ApplySetting(setting);
}

bool TButton::BindEvent(const std::string& event, TNotifyEvent handler) {
    if (event != "click") {
        return false;
    }
    OnClick = std::move(handler);
    return true;
}
