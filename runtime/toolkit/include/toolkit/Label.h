// SPDX-License-Identifier: GPL-3.0-or-later
// A caption; it takes no focus. Its text is shown as plain text, and the label keeps the size
// of its text, so that a font wider than the design's never clips it. The control it stands
// beside (its focus control) reads to a screen reader by the label's text, labelled by it.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/WindowDefinition.h"

#include <optional>

class QLabel;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The owner's font with the bold style, or the owner's font again.
    void SetBold(bool bold);

    // "caption TEXT", "bold", "focus-control NAME" (a control of the same window).
    bool ApplySetting(const Setting& setting) override;
    // Fits the text and finds the focus control, which the definition may make after the label.
    void Loaded() override;

private:
    void FitText();
    // The control the focus-control setting names, once the definition has made it; else null.
    TControl* FocusControl() const;
    void NameFocusControl();

    QLabel* label_;
    std::optional<Setting> focusControl_;
};
