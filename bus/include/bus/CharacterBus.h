// SPDX-License-Identifier: GPL-3.0-or-later
// The character the main window shows, offered to other programs on the session bus as
// org.familiar.Character (BusNames.h, docs/dbus.md). Without a session bus, with the name
// taken by another familiar, or with a control whose events cannot be heard, the program goes
// on as it would without, and says nothing.
#pragma once

#include "bus/ShownCharacter.h"

#include <memory>

namespace bus {

class SessionLink;

class CharacterBus {
public:
    explicit CharacterBus(ShownCharacter shown);
    CharacterBus(const CharacterBus&) = delete;
    CharacterBus& operator=(const CharacterBus&) = delete;
    // Tells the requests still open as ended, leaves the bus and stops hearing the control.
    ~CharacterBus();

private:
    std::unique_ptr<SessionLink> link_;
};

} // namespace bus
