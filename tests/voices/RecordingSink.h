// SPDX-License-Identifier: GPL-3.0-or-later
// A synthesis sink that records what arrives, in order, and can be told to be ahead of its
// playback; a test waits for its End.
#pragma once

#include "voices/SynthesisSink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace voices {

struct SinkEvent {
    enum Kind { Samples, Word, End } kind;
    std::size_t count = 0;
    WordMark word{};
};

class RecordingSink final : public SynthesisSink {
public:
    void Begin(int) override {}
    void Append(std::span<const std::int16_t> samples) override {
        std::lock_guard lock(mutex_);
        events_.push_back({SinkEvent::Samples, samples.size(), {}});
        appended_ += samples.size();
    }
    void Word(const WordMark& mark) override {
        std::lock_guard lock(mutex_);
        events_.push_back({SinkEvent::Word, 0, mark});
    }
    void Phone(const PhoneMark&) override {}
    void End() override {
        std::lock_guard lock(mutex_);
        events_.push_back({SinkEvent::End, 0, {}});
        ended_ = true;
        changed_.notify_all();
    }
    bool Cancelled() const override { return cancelled_; }
    bool Ahead() const override {
        std::lock_guard lock(mutex_);
        return aheadAfter_ > 0 && appended_ >= aheadAfter_;
    }

    // Ahead once this many samples have come.
    void AheadAfter(std::size_t samples) {
        std::lock_guard lock(mutex_);
        aheadAfter_ = samples;
    }
    void Cancel() { cancelled_ = true; }

    // False when End did not come within a generous time (a hang, not a slow machine).
    bool WaitForEnd() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return ended_; });
    }
    std::vector<SinkEvent> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SinkEvent> events_;
    std::size_t appended_ = 0;
    std::size_t aheadAfter_ = 0;
    bool ended_ = false;
    std::atomic<bool> cancelled_{false};
};

} // namespace voices
