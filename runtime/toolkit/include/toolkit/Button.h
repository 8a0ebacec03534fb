// SPDX-License-Identifier: GPL-3.0-or-later
// A push button: OnClick on a click, and on Space or Enter while it has the focus.
#pragma once

#include "toolkit/Control.h"

class QPushButton;

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);

    TNotifyEvent OnClick;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Raises OnClick as a user's click would.
    void Click();

    // "caption TEXT"; event "click".
    bool ApplySetting(const Setting& setting) override;
    bool BindEvent(const std::string& event, TNotifyEvent handler) override;

private:
    QPushButton* button_;
};
