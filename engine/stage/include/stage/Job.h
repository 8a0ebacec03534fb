// SPDX-License-Identifier: GPL-3.0-or-later
// One request's work as the queue keeps it.
#pragma once

#include "stage/StageRequest.h"

#include <QPoint>

#include <memory>
#include <string>

namespace engine {

struct Job {
    enum class Kind { Show, Hide, Play, Move, Speak };

    Kind kind = Kind::Play;
    // Null for the idle animations the queue plays on its own.
    std::shared_ptr<StageRequest> request{};
    bool fast = false;
    std::string animation{};
    QPoint target{};
    // Pixels a second are 300 times this; 0 or less jumps.
    int speed = 1;
    std::u16string text{};
};

} // namespace engine
