// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Component.h"

#include <algorithm>

TComponent::~TComponent() {
    DestroyComponents();
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    return components_.back().get();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    const auto found =
        std::find_if(components_.begin(), components_.end(),
                     [&](const auto& component) { return component->Name() == name; });
    return found == components_.end() ? nullptr : found->get();
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // The entry leaves the list before its object dies, so a destructor that searches the list
        // does not meet a half-destroyed component.
        const std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}

bool TComponent::ApplySetting(const Setting&) {
    return false;
}

bool TComponent::BindEvent(const std::string&, TNotifyEvent) {
    return false;
}
