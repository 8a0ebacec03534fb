// SPDX-License-Identifier: GPL-3.0-or-later
// The requests that callers on the bus made and that have not ended yet, as many as may be
// held at once. The engine tells no one when a request moves on, so their status is read
// every few frames while any is open; each is told as started once, then as ended.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace bus {

class BusRequests {
public:
    // At most this many requests from the bus wait or run at once: a script in a loop can
    // fill the queue no further.
    static constexpr std::size_t kLimit = 100;

    using Started = std::function<void(std::uint32_t id)>;
    using Ended = std::function<void(std::uint32_t id, const char* status)>;
    BusRequests(Started started, Ended ended);

    bool Full() const { return open_.size() >= kLimit; }
    // Holds a request just made, and returns its ID.
    std::uint32_t Add(ComPtr<IAgentCtlRequest> request);
    // The open request of that ID, or none.
    ComPtr<IAgentCtlRequest> Find(std::uint32_t id) const;
    // The open requests, the newest first.
    std::vector<ComPtr<IAgentCtlRequest>> NewestFirst() const;

    // Tells what has moved on since the last look.
    void Look();
    // Tells every open request as ended, as it stands or as interrupted, and holds none.
    void EndAll();

private:
    struct Open {
        ComPtr<IAgentCtlRequest> request;
        bool toldStarted = false;
    };

    Started started_;
    Ended ended_;
    // By ID, which the engine hands out in increasing order.
    std::map<std::uint32_t, Open> open_;
    QTimer look_;
};

} // namespace bus
