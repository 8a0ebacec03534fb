// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusRequests.h"

#include "bus/BusNames.h"

namespace bus {
namespace {

// Turns the control's start and end events into one started and one ended callback for each
// request held. Add files a request under its ID; the events find it there, pass it through
// TellStarted, and drop it once its end is told. An event for a request not held does nothing.
LONG StatusOf(IAgentCtlRequest& request) {
    // Stands when get_Status writes nothing; EndName then words it as interrupted.
    LONG status = RequestInterrupted;
    request.get_Status(&status);
    return status;
}

const char* EndName(LONG status) {
    switch (status) {
    case RequestComplete:
        return kEndedComplete;
    case RequestFailed:
        return kEndedFailed;
    default:
        return kEndedInterrupted;
    }
}

std::uint32_t IdOf(IAgentCtlRequest& request) {
    LONG id = 0;
    request.get_ID(&id);
    return static_cast<std::uint32_t>(id);
}

} // namespace

BusRequests::BusRequests(Started started, Ended ended)
    : started_(std::move(started)), ended_(std::move(ended)) {}

std::uint32_t BusRequests::Add(ComPtr<IAgentCtlRequest> request) {
    const std::uint32_t id = IdOf(*request.Get());
    open_[id] = {std::move(request)};
    return id;
}

ComPtr<IAgentCtlRequest> BusRequests::Find(std::uint32_t id) const {
    const auto found = open_.find(id);
    return found == open_.end() ? nullptr : found->second.request;
}

std::vector<ComPtr<IAgentCtlRequest>> BusRequests::NewestFirst() const {
    std::vector<ComPtr<IAgentCtlRequest>> newest;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        newest.push_back(it->second.request);
    }
    return newest;
}

BusRequests::OpenMap::iterator BusRequests::Held(IAgentCtlRequest& request) {
    // The ID finds the candidate and the pointer confirms it, so another object with an equal ID
    // is not taken for ours.
    const auto found = open_.find(IdOf(request));
    return found != open_.end() && found->second.request.Get() == &request ? found : open_.end();
}

void BusRequests::TellStarted(OpenMap::value_type& open) {
    if (!open.second.toldStarted) {
        // Set before the callback, so that an event arriving during it cannot tell the start
        // twice.
        open.second.toldStarted = true;
        started_(open.first);
    }
}

void BusRequests::RequestStarted(IAgentCtlRequest& request) {
    if (const auto held = Held(request); held != open_.end()) {
        TellStarted(*held);
    }
}

void BusRequests::RequestEnded(IAgentCtlRequest& request) {
    const auto held = Held(request);
    if (held == open_.end()) {
        return;
    }
    TellStarted(*held);
    ended_(held->first, EndName(StatusOf(request)));
    open_.erase(held);
}

void BusRequests::EndAll() {
    for (auto& open : open_) {
        const LONG status = StatusOf(*open.second.request.Get());
        // A request that had already failed is told as failed; one still pending or in progress is
        // told as interrupted.
        const bool ended = status != RequestPending && status != RequestInProgress;
        TellStarted(open);
        ended_(open.first, EndName(ended ? status : RequestInterrupted));
    }
    open_.clear();
}

} // namespace bus
