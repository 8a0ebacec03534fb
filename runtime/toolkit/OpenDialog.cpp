#include "OpenDialog.h"

#include "CodePage.h"
#include "Presenter.h"
#include "WindowDefinition.h"

#include <sstream>

namespace {

// "Agent characters|*.acs|All|*" to its description and pattern pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::istringstream stream(filter);
    for (std::string part; std::getline(stream, part, '|');) {
        parts.push_back(part);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

} // namespace

bool TOpenDialog::Execute() {
    OpenDialogOptions options;
    options.filters = ParseFilter(filter_);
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
        filter_ = FromQString(QString::fromUtf8(setting.String(0)));
        return true;
    }
    return TComponent::ApplySetting(setting);
}
