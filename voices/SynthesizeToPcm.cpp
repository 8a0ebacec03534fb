// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/SynthesizeToPcm.h"

#include "voices/SynthesisWorker.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace voices {
namespace {

// Turns a text into one block of sound, the caller waiting while an engine's thread fills the
// sink. That thread writes pcm_ without the lock; End then sets ended_ under it, and only after
// that does Take move the result out. Reaching the length limit marks the sound as cut, which
// reads as cancelled and ends the job early.
class CollectingSink final : public SynthesisSink {
public:
    void Begin(int sampleRate) override { pcm_.sampleRate = sampleRate; }
    void Append(std::span<const std::int16_t> samples) override {
        const auto cap = static_cast<std::size_t>(kMaxPcmSeconds) * pcm_.sampleRate;
        // The smaller value keeps the unsigned subtraction from wrapping. With room for 10 samples
        // and 30 arriving, 10 are kept and the sound is cut.
        const std::size_t room = cap - std::min(cap, pcm_.samples.size());
        pcm_.samples.insert(pcm_.samples.end(), samples.begin(),
                            samples.begin() +
                                static_cast<std::ptrdiff_t>(std::min(room, samples.size())));
        if (samples.size() > room) {
            pcm_.cut = true;
        }
    }
    void Word(const WordMark& mark) override {
        if (!pcm_.cut) {
            pcm_.words.push_back(mark);
        }
    }
    void Phone(const PhoneMark&) override {}
    void End() override {
        std::lock_guard lock(mutex_);
        ended_ = true;
        done_.notify_all();
    }
    // Read on the synthesis thread only, like the samples.
    bool Cancelled() const override { return pcm_.cut; }

    Pcm Take() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return ended_; });
        return std::move(pcm_);
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    // Written only on the synthesis thread until End.
    Pcm pcm_;
};

} // namespace

Pcm SynthesizeToPcm(const std::u16string& text, const VoiceChoice& voice) {
    auto sink = std::make_shared<CollectingSink>();
    SynthesisWorker::Instance().Submit({text, voice, sink});
    // Blocks until End, so it must not run on the thread of the voice's own engine.
    return sink->Take();
}

} // namespace voices
