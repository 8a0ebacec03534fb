// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog; it has no window until Execute runs it through the presenter.
#pragma once

#include "toolkit/Component.h"

#include <string>

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    // Pairs of description and pattern, "Agent characters|*.acs".
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    // The chosen path, in the program's 8-bit code page.
    const std::string& FileName() const { return fileName_; }
    // True when the user chose a file; FileName then holds it.
    bool Execute();

    // "filter TEXT", "options [hide-read-only] [resizable]".
    bool ApplySetting(const Setting& setting) override;

private:
    std::string filter_;
    bool hideReadOnly_ = true;
    bool resizable_ = true;
    std::string fileName_;
};
