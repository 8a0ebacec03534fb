// SPDX-License-Identifier: GPL-3.0-or-later
// The character's own menu, opened where the user right-clicks it: the character's actions
// (CharacterActions.h), then the commands the host added, each by the caption the user reads
// (shown as plain text) and the name the host knows it by.
#pragma once

#include "display/CharacterActions.h"
#include "display/DisplayEvents.h"

#include <QPoint>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace engine {

class CharacterMenu {
public:
    struct Command {
        std::u16string name;
        std::u16string caption;
    };
    // How many commands a host may add, and how long a name or a caption may be (UTF-16 units):
    // a menu fits on the screen.
    static constexpr std::size_t kMostCommands = 32;
    static constexpr std::size_t kLongestText = 200;

    // `events` hears what the user chooses.
    explicit CharacterMenu(DisplayEvents& events);
    ~CharacterMenu();
    CharacterMenu(const CharacterMenu&) = delete;
    CharacterMenu& operator=(const CharacterMenu&) = delete;

    // A command of that name already there takes the caption and keeps its place.
    void SetCommand(const std::u16string& name, const std::u16string& caption);
    void RemoveCommand(const std::u16string& name);
    void RemoveCommands();
    const std::vector<Command>& Commands() const { return commands_; }

    // Pops the menu up at `place` on the screen, for the character as `state` has it.
    void Open(QPoint place, const CharacterState& state);
    // The menu on the screen; null before it is first opened.
    QMenu* Shown() const { return menu_.get(); }

private:
    DisplayEvents& events_;
    std::vector<Command> commands_;
    std::unique_ptr<QMenu> menu_;
};

} // namespace engine
