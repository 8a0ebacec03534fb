// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ComponentClasses.h"

#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Exception.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/OpenDialog.h"
#include "toolkit/RichEdit.h"
#include "translation/Tr.h"

#include <map>

using translation::Filled;
using translation::Tr;

namespace {

// Makes components from the kind names that window definitions use. One table maps each name to a
// factory and starts with the built-in kinds; registering and unregistering change it, and
// CreateComponent looks a name up at the time of the call.
template <class T> ComponentFactory Factory() {
    return [](TComponent* owner) { return std::make_unique<T>(owner); };
}

// The table is built on first use, so a registration made while other static objects are still
// being initialised already finds the built-in kinds in place.
std::map<std::string, ComponentFactory>& Classes() {
    static std::map<std::string, ComponentFactory> classes{
        {"TButton", Factory<TButton>()},     {"TComboBox", Factory<TComboBox>()},
        {"TEdit", Factory<TEdit>()},         {"TLabel", Factory<TLabel>()},
        {"TListBox", Factory<TListBox>()},   {"TOpenDialog", Factory<TOpenDialog>()},
        {"TRichEdit", Factory<TRichEdit>()},
    };
    return classes;
}

} // namespace

void RegisterComponentClass(const std::string& kind, ComponentFactory factory) {
    // Assignment replaces an existing entry, so registering a known kind overrides it.
    Classes()[kind] = std::move(factory);
}

void UnregisterComponentClass(const std::string& kind) {
    Classes().erase(kind);
}

std::unique_ptr<TComponent> CreateComponent(const std::string& kind, TComponent* owner) {
    const auto found = Classes().find(kind);
    // An unknown kind throws here, so no missing factory is ever called.
    if (found == Classes().end()) {
        throw EClassNotFound(Filled(Tr("toolkit", "Class %1 not found"), kind));
    }
    return found->second(owner);
}
