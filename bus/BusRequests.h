// SPDX-License-Identifier: GPL-3.0-or-later
// The requests that callers on the bus made and that have not ended yet, as many as may be
// held at once, told as started and as ended when the control's events say so: each once as
// started, then once as ended, even one stopped while it waited, which the control tells only
// as ended.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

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

    // The control's RequestStart and RequestComplete, of any request: those of others are not
    // the bus's to tell.
    void RequestStarted(IAgentCtlRequest& request);
    void RequestEnded(IAgentCtlRequest& request);
    // Tells every open request as ended, as it stands or as interrupted, and holds none.
    void EndAll();

private:
    struct Open {
        ComPtr<IAgentCtlRequest> request;
        bool toldStarted = false;
    };
    using OpenMap = std::map<std::uint32_t, Open>;

    // The open request that is this very object, or the end.
    OpenMap::iterator Held(IAgentCtlRequest& request);
    void TellStarted(OpenMap::value_type& open);

    Started started_;
    Ended ended_;
    // By ID, which the engine hands out in increasing order.
    OpenMap open_;
};

} // namespace bus
