// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/Engines.h"

#include <atomic>
#include <memory>

namespace voices {

// Builds the list of voice engines from engines/Engines.def, which is included twice:
// FAMILIAR_ENGINE first declares each maker function, then calls it. Engines() does this once, at
// its first call, and EngineNamed searches the result. A separate atomic counter tells callers
// that modes have changed, by differing from the value they read before.
#define FAMILIAR_ENGINE(folder, make) std::unique_ptr<VoiceEngine> make();
#include "engines/Engines.def"
#undef FAMILIAR_ENGINE

const std::vector<VoiceEngine*>& Engines() {
    // Never destroyed: synthesis threads may still be using them as the process ends.
    static const std::vector<VoiceEngine*>* const engines = [] {
        auto* made = new std::vector<VoiceEngine*>;
// release() hands the engine to the list as a bare pointer, so nothing deletes it.
#define FAMILIAR_ENGINE(folder, make) made->push_back(make().release());
#include "engines/Engines.def"
#undef FAMILIAR_ENGINE
        return made;
    }();
    return *engines;
}

namespace {
std::atomic<std::uint64_t> gModesChanges{0};
} // namespace

void ModesChanged() {
    ++gModesChanges;
}

std::uint64_t ModesChanges() {
    return gModesChanges;
}

VoiceEngine* EngineNamed(std::string_view name) {
    for (VoiceEngine* engine : Engines()) {
        if (engine->Name() == name) {
            return engine;
        }
    }
    return nullptr;
}

} // namespace voices
