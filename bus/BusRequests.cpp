// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusRequests.h"

#include "bus/BusNames.h"

#include <iterator>

namespace bus {
namespace {

// A frame at 12 frames a second: a script hears of an end before the next frame shows.
constexpr int kLookMs = 80;

LONG StatusOf(const ComPtr<IAgentCtlRequest>& request) {
    LONG status = RequestInterrupted;
    request->get_Status(&status);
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

bool IsOpen(LONG status) {
    return status == RequestPending || status == RequestInProgress;
}

} // namespace

BusRequests::BusRequests(Started started, Ended ended)
    : started_(std::move(started)), ended_(std::move(ended)) {
    look_.setInterval(kLookMs);
    QObject::connect(&look_, &QTimer::timeout, [this] { Look(); });
}

std::uint32_t BusRequests::Add(ComPtr<IAgentCtlRequest> request) {
    LONG id = 0;
    request->get_ID(&id);
    const auto key = static_cast<std::uint32_t>(id);
    open_[key] = {std::move(request)};
    look_.start();
    return key;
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

void BusRequests::Look() {
    // The callbacks only send messages; nothing they do changes what is held.
    for (auto it = open_.begin(); it != open_.end();) {
        const LONG status = StatusOf(it->second.request);
        if (status != RequestPending && !it->second.toldStarted) {
            it->second.toldStarted = true;
            started_(it->first);
        }
        if (IsOpen(status)) {
            ++it;
            continue;
        }
        ended_(it->first, EndName(status));
        it = open_.erase(it);
    }
    if (open_.empty()) {
        look_.stop();
    }
}

void BusRequests::EndAll() {
    for (const auto& [id, open] : open_) {
        const LONG status = StatusOf(open.request);
        ended_(id, EndName(IsOpen(status) ? RequestInterrupted : status));
    }
    open_.clear();
    look_.stop();
}

} // namespace bus
