// SPDX-License-Identifier: GPL-3.0-or-later
// A character file read on a thread of its own while the calling thread goes on handling its
// events, so that a slow disk does not freeze the windows of the thread that asked for it.
#pragma once

#include "engine/EngineServices.h"

#include <memory>
#include <string>

namespace engine {

// What `loader` reads from `path`, on a thread of its own. Meanwhile the calling thread handles
// its events (timers, the bus's calls, the characters' events, painting) but not the user's
// input, which waits for the read as it would behind a call that blocked; a handler run
// meanwhile may call the caller again. What the loader throws is thrown here.
Expected<std::unique_ptr<FrameSource>> ReadAside(const CharacterLoader& loader,
                                                 const std::string& path);

} // namespace engine
