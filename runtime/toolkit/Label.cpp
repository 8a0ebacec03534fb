// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Label.h"

#include "toolkit/QStringText.h"
#include "translation/Tr.h"

#include <QLabel>

using translation::Filled;
using translation::Tr;

// Shows plain text, fits its size to it, and lends the text as accessible name to the control it
// labels. The focus-control setting is only stored while the definition is read; Loaded then finds
// the control and makes it the label's buddy.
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
    NameFocusControl();
}

void TLabel::SetBold(bool bold) {
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
    FitText();
}

void TLabel::Loaded() {
    FitText();
    if (!focusControl_) {
        return;
    }
    TControl* control = FocusControl();
    if (!control) {
        focusControl_->Fail(
            Filled(Tr("toolkit", "the window has no other control \"%1\" for the label"),
                   focusControl_->Word(0)));
    }
    label_->setBuddy(control->Widget());
    NameFocusControl();
}

// Searches by name at each call. A label that names itself gets null, which Loaded reports as a
// failure.
TControl* TLabel::FocusControl() const {
    if (!focusControl_ || !Owner()) {
        return nullptr;
    }
    auto* control = dynamic_cast<TControl*>(Owner()->FindComponent(focusControl_->Word(0)));
    return control != this ? control : nullptr;
}

// The buddy is set only in Loaded, so an earlier caption change names nothing; a later one
// replaces the control's accessible name.
void TLabel::NameFocusControl() {
    // Qt names some widgets by their label, not all (a list); each is named here alike.
    if (TControl* control = FocusControl(); control && label_->buddy()) {
        control->SetAccessibleName(label_->text());
    }
}

void TLabel::FitText() {
    // This overrides the width and height from the bounds setting; only the position remains.
    label_->resize(label_->sizeHint());
}

bool TLabel::ApplySetting(const Setting& setting) {
    if (setting.Key() == "caption") {
        setting.ExpectCount(1);
        // No fitting is needed yet, as Loaded does it once all settings are in.
        label_->setText(QString::fromUtf8(setting.String(0)));
        return true;
    }
    if (setting.Key() == "bold") {
        setting.ExpectCount(0);
        SetBold(true);
        return true;
    }
    if (setting.Key() == "focus-control") {
        setting.ExpectCount(1);
        // Its form is checked now; the control it names, once every control is made.
        setting.Word(0);
        // A copy is kept, because the setting passed in belongs to the loop in ReadControl.
        focusControl_ = setting;
        return true;
    }
    return TControl::ApplySetting(setting);
}
