// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/EventSinks.h"

#include <QCoreApplication>

#include <vector>

namespace engine {
namespace {

// Deliveries under way on this thread: a handler may release the last hold on the sinks, and
// the object whose event is being handled then goes only once the handling is over.
thread_local int gDelivering = 0;

class Delivering {
public:
    Delivering() { ++gDelivering; }
    ~Delivering() { --gDelivering; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;
};

} // namespace

EventSinks::EventSinks() : mail_(std::make_unique<QObject>()) {}

EventSinks::~EventSinks() {
    if (gDelivering > 0) {
        mail_.release()->deleteLater();
    }
}

DWORD EventSinks::Advise(ComPtr<IAgentCtlEvents> sink) {
    sinks_[++lastCookie_] = std::move(sink);
    return lastCookie_;
}

bool EventSinks::Unadvise(DWORD cookie) {
    return sinks_.erase(cookie) > 0;
}

void EventSinks::Clear() {
    sinks_.clear();
    QCoreApplication::removePostedEvents(mail_.get());
}

void EventSinks::Raise(std::function<void(IAgentCtlEvents&)> event) {
    if (!Listened()) {
        return;
    }
    QMetaObject::invokeMethod(
        mail_.get(),
        [sinks = weak_from_this(), event = std::move(event)] {
            const Delivering delivering;
            if (const std::shared_ptr<EventSinks> held = sinks.lock()) {
                held->Deliver(event);
            }
        },
        Qt::QueuedConnection);
}

void EventSinks::Deliver(const std::function<void(IAgentCtlEvents&)>& event) {
    // A handler may unadvise any sink, its own too, or advise another: each is looked up
    // afresh, and held while it is called.
    std::vector<DWORD> cookies;
    for (const auto& [cookie, sink] : sinks_) {
        cookies.push_back(cookie);
    }
    for (const DWORD cookie : cookies) {
        const auto found = sinks_.find(cookie);
        if (found == sinks_.end()) {
            continue;
        }
        const ComPtr<IAgentCtlEvents> sink = found->second;
        event(*sink.Get());
    }
}

} // namespace engine
