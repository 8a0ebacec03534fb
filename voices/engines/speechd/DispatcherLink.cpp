// SPDX-License-Identifier: GPL-3.0-or-later
#include "DispatcherLink.h"

#include "speechd/MarkedText.h"

#include <chrono>
#include <cstdlib>

namespace voices {
namespace {

// Queues requests to speak and to cancel for one worker thread, which hands texts to the server,
// and carries the server's callbacks back by message number. Say posts SayNow, which gets the
// number from spd_say and files the message in routes_; OnState and OnMark then find it through
// Route. A callback can come before that number is filed, so Route keeps such events in early_ and
// SayNow replays them. mutex_ guards the job queue, routesMutex_ both maps, and each message has a
// mutex of its own.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void OnState(std::size_t message, std::size_t, SPDNotificationType type) {
    // Stamped before routing, so an event that waits in early_ or for a lock keeps the time at
    // which it came.
    const std::int64_t at = NowMs();
    DispatcherLink::Instance().Route(message, [type, at](DispatcherMessage& m) {
        if (type == SPD_EVENT_BEGIN) {
            m.Begin(at);
        } else if (type == SPD_EVENT_END || type == SPD_EVENT_CANCEL) {
            m.Over();
        }
    });
}

void OnMark(std::size_t message, std::size_t, SPDNotificationType, char* mark) {
    const std::int64_t at = NowMs();
    const std::string name = mark ? mark : "";
    DispatcherLink::Instance().Route(message,
                                     [name, at](DispatcherMessage& m) { m.Mark(name, at); });
}

} // namespace

DispatcherEvents DispatcherMessage::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Begin and Over call `changed` with mutex_ held, so it must not call back into this message. In
// return, once OnChange(nullptr) has returned, no call to the old function is running or will
// follow.
void DispatcherMessage::OnChange(std::function<void()> changed) {
    std::lock_guard lock(mutex_);
    changed_ = std::move(changed);
}

void DispatcherMessage::Begin(std::int64_t atMs) {
    std::lock_guard lock(mutex_);
    // The first begin fixes the start time; a repeated one neither moves it nor calls changed_
    // again.
    if (!events_.beganMs) {
        events_.beganMs = atMs;
        if (changed_) {
            changed_();
        }
    }
}

void DispatcherMessage::Mark(const std::string& name, std::int64_t atMs) {
    std::lock_guard lock(mutex_);
    // A name that stands for no word of this text is dropped. A mark does not call changed_: it is
    // seen at the next reading of Events.
    if (const std::optional<std::size_t> word = MarkedWord(*text_, name)) {
        events_.marks.emplace_back(*word, atMs);
    }
}

void DispatcherMessage::Over() {
    std::lock_guard lock(mutex_);
    if (!events_.over) {
        events_.over = true;
        if (changed_) {
            changed_();
        }
    }
}

DispatcherLink& DispatcherLink::Instance() {
    // Never destroyed: libspeechd's own thread may still call back as the process ends.
    static DispatcherLink* const link = new DispatcherLink;
    return *link;
}

// thread_ is declared last in the class, so the mutexes, queue and maps that Run uses are built
// before it starts.
DispatcherLink::DispatcherLink() : thread_([this] { Run(); }) {}

DispatcherLink::~DispatcherLink() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DispatcherLink::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void DispatcherLink::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            // Tested before the queue, so jobs still waiting at the end are dropped.
            if (quit_) {
                break;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the lock released, so that Post does not wait while a call to the server
        // blocks.
        job();
    }
    if (connection_) {
        spd_close(connection_);
    }
}

SPDConnection* DispatcherLink::Connection() {
    if (connection_) {
        return connection_;
    }
    char* failure = nullptr;
    // Started as speech-dispatcher starts itself when no server runs (its autospawn).
    connection_ = spd_open2("familiar", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &failure);
    std::free(failure);
    if (!connection_) {
        return nullptr;
    }
    // The callbacks are in place before the notifications are turned on below, so no event asked
    // for finds its callback unset.
    connection_->callback_begin = OnState;
    connection_->callback_end = OnState;
    connection_->callback_cancel = OnState;
    connection_->callback_im = OnMark;
    for (const SPDNotification kind : {SPD_BEGIN, SPD_END, SPD_CANCEL, SPD_INDEX_MARKS}) {
        spd_set_notification_on(connection_, kind);
    }
    return connection_;
}

void DispatcherLink::Say(std::shared_ptr<DispatcherMessage> message, const VoiceChoice& voice) {
    Post([this, message = std::move(message), voice] { SayNow(message, voice); });
}

void DispatcherLink::Cancel() {
    // Queued behind the Say calls made earlier, so it reaches the server after them. It opens no
    // connection, as without one nothing is being said.
    Post([this] {
        if (connection_) {
            spd_cancel(connection_);
        }
    });
}

void DispatcherLink::SayNow(const std::shared_ptr<DispatcherMessage>& message,
                            const VoiceChoice& voice) {
    // A server that has gone since is reached again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SPDConnection* connection = Connection();
        if (!connection) {
            break;
        }
        // The voice's id is its module and its name there.
        const auto slash = voice.voiceId.find('/');
        // Split at the first slash: "mod/a/b" gives module "mod" and voice "a/b". The module is
        // set before the voice, which is looked up in it. If a step fails, id is -1 and the
        // connection is closed and opened anew for the second try.
        const bool set =
            slash != std::string::npos && spd_set_data_mode(connection, SPD_DATA_SSML) == 0 &&
            spd_set_output_module(connection, voice.voiceId.substr(0, slash).c_str()) == 0 &&
            spd_set_synthesis_voice(connection, voice.voiceId.substr(slash + 1).c_str()) == 0;
        const int id = set ? spd_say(connection, SPD_MESSAGE, message->Text().ssml.c_str()) : -1;
        if (id >= 0) {
            std::vector<std::function<void(DispatcherMessage&)>> early;
            {
                std::lock_guard lock(routesMutex_);
                const auto number = static_cast<std::size_t>(id);
                // Held weakly: the route does not keep a message alive after its utterance has let
                // it go.
                routes_[number] = message;
                early = std::move(early_[number]);
                early_.erase(number);
            }
            for (const auto& event : early) {
                event(*message);
            }
            return;
        }
        spd_close(connection_);
        connection_ = nullptr;
    }
    // Both tries failed, so no end event will come from the server; without this the utterance
    // would wait for ever.
    message->Over();
}

void DispatcherLink::Route(std::size_t message,
                           const std::function<void(DispatcherMessage&)>& event) {
    std::shared_ptr<DispatcherMessage> known;
    {
        std::lock_guard lock(routesMutex_);
        const auto found = routes_.find(message);
        if (found == routes_.end()) {
            early_[message].push_back(event);
            return;
        }
        known = found->second.lock();
    }
    if (known) {
        // Called with routesMutex_ released, since the event takes the message's own mutex and may
        // run its changed_ function.
        event(*known);
    }
    if (!known || known->Events().over) {
        std::lock_guard lock(routesMutex_);
        routes_.erase(message);
    }
}

} // namespace voices
