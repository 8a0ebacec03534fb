// SPDX-License-Identifier: GPL-3.0-or-later
// The character's icon in the desktop's system tray, where there is one: a status-notifier host
// on the session bus when Qt finds one at its first look, else an X tray (XEmbed), also one that
// comes up later. Its menu holds the character's actions (CharacterActions.h) and, when the
// host gave one, Quit. Where there is no tray, nothing is shown and nothing changes.
#pragma once

#include "display/CharacterActions.h"
#include "display/DisplayEvents.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <string>

namespace engine {

class CharacterTray {
public:
    // `name` is the character's, its tip; `state` tells how the character is when the menu
    // opens; `quit` (none: no Quit) is called from the event loop, after the menu's work.
    CharacterTray(const std::string& name, std::function<CharacterState()> state,
                  std::function<void()> quit, DisplayEvents& events);
    CharacterTray(const CharacterTray&) = delete;
    CharacterTray& operator=(const CharacterTray&) = delete;

    // Shown while a tray is there to hold it.
    bool Shown() const { return icon_.isVisible(); }
    QMenu& Menu() { return menu_; }

private:
    // Shows the icon once there is a tray, hides it while there is none.
    void FollowTray();
    void Fill();

    std::function<CharacterState()> state_;
    std::function<void()> quit_;
    DisplayEvents& events_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};

} // namespace engine
