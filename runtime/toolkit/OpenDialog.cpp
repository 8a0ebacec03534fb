// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/OpenDialog.h"

#include "toolkit/Presenter.h"
#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"
#include "translation/Tr.h"

#include <sstream>

using translation::Filled;
using translation::Tr;

namespace {

// "Agent characters|*.acs|All|*" to its description and pattern pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::istringstream stream(filter);
    // An empty part between two bars is kept, so later descriptions and patterns stay in step.
    for (std::string part; std::getline(stream, part, '|');) {
        parts.push_back(part);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // A description left without a pattern is dropped: "A|*.a|B" gives the one pair A and *.a.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

} // namespace

// Cancelling returns false and leaves fileName_ with the name chosen before, if there was one.
bool TOpenDialog::Execute() {
    OpenDialogOptions options;
    options.filters = ParseFilter(filter_);
    options.hideReadOnly = hideReadOnly_;
    options.resizable = resizable_;
    const auto chosen = CurrentPresenter().RunOpenDialog(options);
    if (!chosen) {
        return false;
    }
    fileName_ = *chosen;
    return true;
}

bool TOpenDialog::ApplySetting(const Setting& setting) {
    if (setting.Key() == "filter") {
        setting.ExpectCount(1);
        // The definition holds UTF-8, while filter_ keeps the narrow encoding that ToQString reads
        // back when the presenter builds the dialog.
        filter_ = FromQString(QString::fromUtf8(setting.String(0)));
        return true;
    }
    if (setting.Key() == "options") {
        // The words listed replace the earlier options: both flags are cleared first, so one that
        // is not named is off, and a setting without words turns both off.
        hideReadOnly_ = false;
        resizable_ = false;
        for (int i = 0; i < setting.Count(); ++i) {
            const std::string& option = setting.Word(i);
            if (option == "hide-read-only") {
                hideReadOnly_ = true;
            } else if (option == "resizable") {
                resizable_ = true;
            } else {
                // Fail throws, so the words after an unknown one are not read.
                setting.Fail(Filled(Tr("toolkit", "the dialog has no option \"%1\""), option));
            }
        }
        return true;
    }
    return TComponent::ApplySetting(setting);
}
