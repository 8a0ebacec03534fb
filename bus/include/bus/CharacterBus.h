// SPDX-License-Identifier: GPL-3.0-or-later
// The character the main window shows, offered to other programs on the session bus as
// org.familiar.Character (BusNames.h, docs/dbus.md). Without a session bus, or with the name
// taken by another familiar, the program goes on as it would without, and says nothing.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <functional>
#include <memory>

namespace bus {

class SessionLink;

class CharacterBus {
public:
    // `shown` gives the character the window shows at the moment of each call.
    using CharacterSource = std::function<ComPtr<IAgentCtlCharacterEx>()>;
    explicit CharacterBus(CharacterSource shown);
    CharacterBus(const CharacterBus&) = delete;
    CharacterBus& operator=(const CharacterBus&) = delete;
    // Tells the requests still open as ended and leaves the bus.
    ~CharacterBus();

private:
    std::unique_ptr<SessionLink> link_;
};

} // namespace bus
