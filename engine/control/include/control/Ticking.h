// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the characters' timelines on demand, for tests and benchmarks that keep a clock of their
// own instead of waiting for the timers.
#pragma once

#include "com/Unknown.h"

namespace engine {

// Runs what is due by the clock's now on every character of `control`, an object made by
// CreateAgentControl.
void TickCharacters(IUnknown* control);
// Waits until every character of `control` has read the images of the frame it is at, and has
// drawn it (or found that it cannot), handling the events of the calling thread meanwhile.
void WaitForFrames(IUnknown* control);

} // namespace engine
