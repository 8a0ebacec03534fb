// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line text box that wraps words; Enter starts a new line. The user brings at most
// 32,767 characters into it, as into a rich-edit box whose program sets no limit.
#pragma once

#include "toolkit/Control.h"

class QPlainTextEdit;

class TRichEdit : public TControl {
public:
    explicit TRichEdit(TComponent* owner);

    // The whole text, its lines joined with "\n".
    std::string Text() const;
    void SetText(const std::string& text);

    // "text TEXT", "word-wrap yes|no", "scroll-bars none|both", "want-return yes".
    bool ApplySetting(const Setting& setting) override;

private:
    QPlainTextEdit* edit_;
};
