// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/CharacterBus.h"

#include "SessionLink.h"

namespace bus {

// Owns the SessionLink and hands it the source of the shown character.
CharacterBus::CharacterBus(ShownCharacter shown)
    : link_(std::make_unique<SessionLink>(std::move(shown))) {}

// Defined here, where SessionLink is a complete type, as deleting it requires.
CharacterBus::~CharacterBus() = default;

} // namespace bus
