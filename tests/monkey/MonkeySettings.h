// SPDX-License-Identifier: GPL-3.0-or-later
// How long and from which seed the monkey runs, read from the environment so that a failing run
// can be replayed: FAMILIAR_MONKEY_SEED, FAMILIAR_MONKEY_ACTIONS, FAMILIAR_MONKEY_SECONDS,
// FAMILIAR_MONKEY_TRACE (any value: print every action as it starts).
#pragma once

#include <chrono>
#include <cstdint>

struct MonkeySettings {
    std::uint32_t seed = 20261218;
    int actions = 3000;
    std::chrono::seconds timeLimit{35};
    bool trace = false;

    static MonkeySettings FromEnvironment();
};
