// The Agent control: the object that `main` registers under CLSID_AgentControl. It answers
// IAgentCtl, IAgentCtlEx, IPersistMemory (any saved state is accepted) and IOleObject (Close
// unloads every character and closes their windows).
#pragma once

#include "EngineServices.h"
#include "runtime/com/ComPtr.h"

namespace engine {

ComPtr<IUnknown> CreateAgentControl(const EngineServices& services);

// Runs what is due by the clock's now on every character of `control`, an object made by
// CreateAgentControl; tests advance a clock of their own and call it instead of waiting.
void TickCharacters(IUnknown* control);

} // namespace engine
