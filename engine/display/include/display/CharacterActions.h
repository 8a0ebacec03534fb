// SPDX-License-Identifier: GPL-3.0-or-later
// What the user can do to a character from a menu of its, the same on its own menu and on its
// tray icon's: Show or Hide (whichever it is not), Stop, and Mute, checked while its sound is
// off. The texts are in the user's language.
#pragma once

#include "display/DisplayEvents.h"

class QMenu;

namespace engine {

struct CharacterState {
    bool visible = false;
    bool muted = false;
};

// Adds them to `menu` as `state` has them; `events` hears which is chosen.
void AddCharacterActions(QMenu& menu, const CharacterState& state, DisplayEvents& events);

} // namespace engine
