// SPDX-License-Identifier: GPL-3.0-or-later
// A component that is one Qt widget inside its form's client area.
#pragma once

#include "toolkit/Component.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class TControl : public TComponent {
public:
    // `widget` is taken over; it goes into the client area of `owner` when that is a form.
    TControl(TComponent* owner, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    void SetBounds(int left, int top, int width, int height);
    QRect BoundsRect() const;
    // The place in the form's Tab order, or -1 when none was given.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int place) { tabOrder_ = place; }
    // What a screen reader calls the control; a control made of several widgets names each
    // one that takes the focus.
    virtual void SetAccessibleName(const QString& name);

    // "bounds LEFT TOP WIDTH HEIGHT" and "tab N", for every control.
    bool ApplySetting(const Setting& setting) override;

private:
    QPointer<QWidget> widget_;
    int tabOrder_ = -1;
};
