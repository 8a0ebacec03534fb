// SPDX-License-Identifier: GPL-3.0-or-later
// Where message boxes and the file-open dialog come up. The default shows real Qt windows;
// tests put in a presenter that records them and answers at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class MessageIcon { None, Information, Warning, Error };

struct OpenDialogOptions {
    // Description and pattern, one pair an entry: {"Agent characters", "*.acs"}.
    std::vector<std::pair<std::string, std::string>> filters;
    // The entry in use, counted from 0.
    int filterIndex = 0;
    bool hideReadOnly = true;
    bool resizable = true;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // An application-modal box with one OK button; `text` is shown as plain text.
    virtual void ShowMessage(const std::string& caption, const std::string& text,
                             MessageIcon icon) = 0;
    // The chosen path, or nothing when the user cancelled. Paths are in the 8-bit code page.
    virtual std::optional<std::string> RunOpenDialog(const OpenDialogOptions& options) = 0;
};

// The presenter in use; the Qt one unless another was set.
Presenter& CurrentPresenter();
// Replaces the presenter in use; null goes back to the Qt one.
void SetPresenter(std::unique_ptr<Presenter> presenter);
