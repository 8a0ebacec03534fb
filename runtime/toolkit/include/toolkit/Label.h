// SPDX-License-Identifier: GPL-3.0-or-later
// A caption; it takes no focus. Its text is shown as plain text, and the label keeps the size
// of its text, so that a font wider than the design's never clips it.
#pragma once

#include "toolkit/Control.h"

class QLabel;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The owner's font with the bold style, or the owner's font again.
    void SetBold(bool bold);

    // "caption TEXT", "bold".
    bool ApplySetting(const Setting& setting) override;
    void Loaded() override { FitText(); }

private:
    void FitText();

    QLabel* label_;
};
