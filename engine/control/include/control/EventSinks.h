// SPDX-License-Identifier: GPL-3.0-or-later
// The hosts' sinks that a control's events go to, and the events on their way: each is called
// from the event loop, after the work that raised it, so that a host may call the control from
// its handler. Events raised while no sink listens go nowhere.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace engine {

class EventSinks : public std::enable_shared_from_this<EventSinks> {
public:
    EventSinks();
    ~EventSinks();
    EventSinks(const EventSinks&) = delete;
    EventSinks& operator=(const EventSinks&) = delete;

    // A cookie, never 0, that Unadvise takes.
    DWORD Advise(ComPtr<IAgentCtlEvents> sink);
    // False for a cookie that is not advised.
    bool Unadvise(DWORD cookie);
    // Every sink goes, and no event still on its way is delivered.
    void Clear();
    bool Listened() const { return !sinks_.empty(); }

    // Calls `event` on each sink advised when it is delivered, in the order of their cookies.
    void Raise(std::function<void(IAgentCtlEvents&)> event);

private:
    void Deliver(const std::function<void(IAgentCtlEvents&)>& event);

    std::map<DWORD, ComPtr<IAgentCtlEvents>> sinks_;
    DWORD lastCookie_ = 0;
    // Where events wait for the event loop; deleted, it drops those still on their way.
    std::unique_ptr<QObject> mail_;
};

} // namespace engine
