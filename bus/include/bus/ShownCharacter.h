// SPDX-License-Identifier: GPL-3.0-or-later
// What the program hands the bus of the character its window shows, in the platform's COM
// interfaces alone: the control, whose events the bus hears, the ID the window loads its
// character under, and the character itself at the moment of each call.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <functional>
#include <string>

namespace bus {

struct ShownCharacter {
    ComPtr<IUnknown> control;
    std::u16string id;
    // Empty while none is loaded.
    std::function<ComPtr<IAgentCtlCharacterEx>()> character;
};

} // namespace bus
