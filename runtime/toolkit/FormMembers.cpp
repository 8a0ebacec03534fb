// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FormMembers.h"

namespace {

// Finds by name the handlers and control binders that a form has declared. The lookups return a
// pointer into the table, or null for an unknown name, so a caller that needs the entry for longer
// than the table must copy it.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

const TNotifyEvent* FormMembers::FindHandler(const std::string& name) const {
    return Find(handlers_, name);
}

const TCloseEvent* FormMembers::FindCloseHandler(const std::string& name) const {
    return Find(closeHandlers_, name);
}

const FormMembers::Binder* FormMembers::FindControl(const std::string& name) const {
    return Find(controls_, name);
}

std::vector<std::string> FormMembers::ControlNames() const {
    std::vector<std::string> names;
    for (const auto& [name, binder] : controls_) {
        names.push_back(name);
    }
    return names;
}
