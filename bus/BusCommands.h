// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that callers on the bus put on the character's own menu. They are the bus's,
// not one character's: when the window shows another character, the bus puts them on its menu
// too.
#pragma once

#include "CharacterCalls.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace bus {

class BusCommands {
public:
    using CharacterSource = std::function<Character()>;
    explicit BusCommands(CharacterSource shown);

    // Each raises the character's Refusal; what it refuses is not held.
    void Add(const QString& name, const QString& caption);
    void Remove(const QString& name);
    bool Holds(const QString& name) const;

    // Puts every command held on the shown character's menu, once it is another than the one
    // they were put on.
    void Follow();

private:
    CharacterSource shown_;
    // In the order they were first added, as the menu shows them.
    std::vector<std::pair<QString, QString>> commands_;
    // The character whose menu has them, held so that no other takes its address.
    Character on_;
};

} // namespace bus
