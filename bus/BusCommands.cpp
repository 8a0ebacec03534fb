// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusCommands.h"

#include "Refusal.h"

#include <algorithm>

namespace bus {

// Keeps a list of the commands beside the character whose menu last took them, so that a change of
// character can replay them. Add and Remove call Follow first, so that on_ is the shown character
// before its menu is touched. They change the list only after the menu call, so a Refusal leaves
// it as it was.
BusCommands::BusCommands(CharacterSource shown) : shown_(std::move(shown)) {}

void BusCommands::Add(const QString& name, const QString& caption) {
    Follow();
    AddCommand(on_, name, caption);
    const auto held = std::find_if(commands_.begin(), commands_.end(),
                                   [&name](const auto& command) { return command.first == name; });
    if (held != commands_.end()) {
        held->second = caption;
    } else {
        commands_.emplace_back(name, caption);
    }
}

void BusCommands::Remove(const QString& name) {
    Follow();
    RemoveCommand(on_, name);
    std::erase_if(commands_, [&name](const auto& command) { return command.first == name; });
}

bool BusCommands::Holds(const QString& name) const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [&name](const auto& command) { return command.first == name; });
}

void BusCommands::Follow() {
    Character shown = shown_();
    if (shown == on_) {
        return;
    }
    // Set before the replay, so a command refused below is not tried again on this character,
    // though it stays in commands_.
    on_ = std::move(shown);
    if (!on_) {
        return;
    }
    for (const auto& [name, caption] : commands_) {
        // The new character's menu takes what the last one took: same limits, the same few.
        try {
            AddCommand(on_, name, caption);
        } catch (const Refusal&) {
        }
    }
}

} // namespace bus
