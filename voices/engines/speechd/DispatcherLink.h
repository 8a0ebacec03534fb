// SPDX-License-Identifier: GPL-3.0-or-later
// The module's one connection to speech-dispatcher for speaking, made on a thread of its own at
// the first text (the server started as it starts itself, when it is not running) and made
// again when the server has gone; every call on it is made on that thread. The events of each
// message (begun, a mark reached, over) go to the message they belong to.
#pragma once

#include "speechd/SpokenTimeline.h"
#include "voices/VoiceMode.h"

#include <speech-dispatcher/libspeechd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voices {

struct MarkedText;

// One text's events as they come, read by its utterance on the user-interface thread.
class DispatcherMessage {
public:
    explicit DispatcherMessage(std::shared_ptr<const MarkedText> text) : text_(std::move(text)) {}

    const MarkedText& Text() const { return *text_; }
    DispatcherEvents Events() const;
    // `changed` is called, on any thread, when it begins or is over; null stops the calls.
    void OnChange(std::function<void()> changed);

    void Begin(std::int64_t atMs);
    void Mark(const std::string& name, std::int64_t atMs);
    void Over();

private:
    const std::shared_ptr<const MarkedText> text_;
    mutable std::mutex mutex_;
    DispatcherEvents events_;
    std::function<void()> changed_;
};

class DispatcherLink {
public:
    static DispatcherLink& Instance();
    DispatcherLink(const DispatcherLink&) = delete;
    DispatcherLink& operator=(const DispatcherLink&) = delete;

    // Says the message's text in `voice` at message priority; with no server to reach, the
    // message is over at once.
    void Say(std::shared_ptr<DispatcherMessage> message, const VoiceChoice& voice);
    // Silences what this connection says.
    void Cancel();

    // For the connection's callbacks, on libspeechd's thread: hands an event to the message of
    // the server's number, at once or once it is known.
    void Route(std::size_t message, const std::function<void(DispatcherMessage&)>& event);

private:
    DispatcherLink();
    ~DispatcherLink();

    void Run();
    void Post(std::function<void()> job);
    // On the link's thread: the connection, made now if there is none.
    SPDConnection* Connection();
    void SayNow(const std::shared_ptr<DispatcherMessage>& message, const VoiceChoice& voice);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool quit_ = false;
    SPDConnection* connection_ = nullptr;
    // The messages being said, by the server's number; events that come before their message
    // is known wait here.
    std::mutex routesMutex_;
    std::map<std::size_t, std::weak_ptr<DispatcherMessage>> routes_;
    std::map<std::size_t, std::vector<std::function<void(DispatcherMessage&)>>> early_;
    std::thread thread_;
};

} // namespace voices
