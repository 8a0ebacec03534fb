// SPDX-License-Identifier: GPL-3.0-or-later
// The samples and marks of one text on their way from the synthesis thread to playback. Only
// what is still to be played (and a little before it) is kept, and the synthesis is held back
// once enough waits, so a text of any length takes bounded memory.
#pragma once

#include "voices/SynthesisSink.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace voices {

// What the sound is doing at one sample.
struct SoundMoment {
    // The word being spoken, if any has begun.
    std::optional<WordMark> word;
    Viseme viseme = Viseme::Silence;
    // Root mean square of the samples around it, 0 to 32767.
    double level = 0;
};

class PcmStream final : public SynthesisSink {
public:
    // How much synthesized sound may wait for playback before synthesis waits too.
    static constexpr int kAheadSeconds = 20;

    void Begin(int sampleRate) override;
    void Append(std::span<const std::int16_t> samples) override;
    void Word(const WordMark& mark) override;
    void Phone(const PhoneMark& mark) override;
    void End() override;
    bool Cancelled() const override { return cancelled_; }
    bool Ahead() const override;

    // 0 until the first piece begins.
    int SampleRate() const;
    bool Ended() const;
    std::int64_t Written() const;
    // Copies samples from `from` on and returns how many: none once they are let go.
    std::size_t Read(std::int64_t from, std::span<std::int16_t> out) const;
    SoundMoment At(std::int64_t sample) const;

    // Playback has reached `played`: what lies well before it is let go.
    void Consume(std::int64_t played);
    void Cancel() { cancelled_ = true; }

    // `wake` is called when samples come or the stream ends: once, then again only after
    // Rearm. It is called on the synthesis thread with the stream locked (or here, when
    // something has come already), so it must only post; none stops the calls.
    void WakeOnArrival(std::function<void()> wake);
    // The reader has seen the stream as it is: the next arrival wakes it again.
    void Rearm();

private:
    // With the stream locked.
    void Wake();

    mutable std::mutex mutex_;
    std::function<void()> wake_;
    bool armed_ = true;
    int sampleRate_ = 0;
    bool ended_ = false;
    std::atomic<bool> cancelled_{false};
    std::deque<std::int16_t> samples_;
    // The index of samples_.front() in the whole sound.
    std::int64_t first_ = 0;
    std::int64_t consumed_ = 0;
    std::deque<WordMark> words_;
    std::deque<PhoneMark> phones_;
};

} // namespace voices
