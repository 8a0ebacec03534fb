// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock: milliseconds since it was made.
#pragma once

#include "stage/Clock.h"

#include <QElapsedTimer>

namespace engine {

class SteadyClock final : public Clock {
public:
    SteadyClock() { timer_.start(); }
    std::int64_t NowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

} // namespace engine
