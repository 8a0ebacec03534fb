// SPDX-License-Identifier: GPL-3.0-or-later
// The time the engine runs by. Everything timed (frames, moves, idles, the balloon) reads it, so
// tests can play a whole queue by advancing a clock of their own.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start; never goes back.
    virtual std::int64_t NowMs() const = 0;
};

} // namespace engine
