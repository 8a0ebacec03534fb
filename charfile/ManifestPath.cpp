// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestPath.h"

#include "charfile/ShownText.h"

namespace charfile {

// Paths are built by value: each call copies the path, changes the copy and returns it, so several
// paths can branch from one prefix without disturbing it.
ManifestPath ManifestPath::Key(const std::string& key) const {
    ManifestPath path = *this;
    path.steps_.push_back({key, -1, {}});
    return path;
}

ManifestPath ManifestPath::Index(int index) const {
    ManifestPath path = *this;
    path.steps_.push_back({{}, index, {}});
    return path;
}

ManifestPath ManifestPath::Named(const std::string& name) const {
    ManifestPath path = *this;
    // With no step there is nothing to name, and the copy comes back unchanged.
    if (!path.steps_.empty()) {
        path.steps_.back().name = name;
    }
    return path;
}

std::string ManifestPath::Shown() const {
    std::string shown;
    for (const PathStep& step : steps_) {
        // Only an unnamed element takes brackets, with no dot before them: "animations[2]" becomes
        // "animations.Wave" once named.
        if (step.index < 0 || !step.name.empty()) {
            shown +=
                (shown.empty() ? "" : ".") + charfile::Shown(step.index < 0 ? step.key : step.name);
        } else {
            shown += "[" + std::to_string(step.index) + "]";
        }
    }
    return shown;
}

ManifestPath AnimationPath(int index, const std::string& name) {
    return ManifestPath().Key("animations").Index(index).Named(name);
}

} // namespace charfile
