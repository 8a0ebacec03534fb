// SPDX-License-Identifier: GPL-3.0-or-later
// The component kinds that a window definition may name, each with the factory that makes it.
// The toolkit's own kinds are always there; other layers add theirs ("TAgent").
#pragma once

#include "toolkit/Component.h"

#include <functional>
#include <memory>
#include <string>

using ComponentFactory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;

void RegisterComponentClass(const std::string& kind, ComponentFactory factory);
void UnregisterComponentClass(const std::string& kind);
// Throws EClassNotFound "Class TFoo not found" for a kind that is not registered.
std::unique_ptr<TComponent> CreateComponent(const std::string& kind, TComponent* owner);
