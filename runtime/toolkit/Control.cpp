// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Control.h"

#include "toolkit/Form.h"
#include "toolkit/WindowDefinition.h"
#include "translation/Tr.h"

using translation::Filled;
using translation::Tr;

// Ties a toolkit component to the Qt widget it wraps and applies the settings that controls share.
// A derived control makes the widget, passes it to this constructor, and hands on the settings it
// does not know.
TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    if (auto* form = dynamic_cast<TForm*>(owner)) {
        // Qt hides a widget when its parent changes, so it has to be shown again afterwards.
        widget->setParent(form->ClientArea());
        widget->show();
    }
}

TControl::~TControl() {
    // The control deletes its widget itself, even when a form's client area is the parent; Qt then
    // drops it from the parent's children.
    delete widget_.data();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

QRect TControl::BoundsRect() const {
    return widget_->geometry();
}

void TControl::SetAccessibleName(const QString& name) {
    widget_->setAccessibleName(name);
}

bool TControl::ApplySetting(const Setting& setting) {
    if (setting.Key() == "bounds") {
        setting.ExpectCount(4);
        SetBounds(setting.Pixels(0), setting.Pixels(1), setting.Pixels(2), setting.Pixels(3));
        return true;
    }
    if (setting.Key() == "tab") {
        setting.ExpectCount(1);
        const int place = setting.Integer(0);
        // TForm::TabStops leaves out negative places, so 0 is the lowest that counts.
        if (place < 0) {
            setting.Fail(Filled(Tr("toolkit", "the place in the Tab order cannot be negative")));
        }
        SetTabOrder(place);
        return true;
    }
    return false;
}
