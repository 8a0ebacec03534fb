// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line edit box.
#pragma once

#include "toolkit/Control.h"

class QLineEdit;

class TEdit : public TControl {
public:
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void SetText(const std::string& text);

    // "text TEXT".
    bool ApplySetting(const Setting& setting) override;

private:
    // A plain pointer: unlike the QPointer behind Widget(), it does not turn null when its widget
    // is destroyed.
    QLineEdit* edit_;
};
