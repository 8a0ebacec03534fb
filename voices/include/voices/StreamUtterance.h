// A text being spoken: its sound comes from a stream that the synthesis thread fills, and it
// plays on the audio output, or, with none, is timed in silence by the clock it is polled with.
// Either way the play position stalls while synthesis has not caught up, as a device would.
#pragma once

#include "voices/AudioPlayback.h"
#include "voices/PcmStream.h"
#include "voices/Speaker.h"

#include <memory>

namespace voices {

class StreamUtterance final : public Utterance {
public:
    StreamUtterance(std::shared_ptr<PcmStream> stream, std::int64_t startMs);
    ~StreamUtterance() override;

    SpeechProgress Poll(std::int64_t nowMs) override;
    void Stop() override;

private:
    // Where playback is now, in samples.
    std::int64_t Advance(std::int64_t nowMs, int sampleRate);

    std::shared_ptr<PcmStream> stream_;
    std::unique_ptr<AudioPlayback> audio_;
    bool audioTried_ = false;
    bool stopped_ = false;
    std::int64_t lastMs_;
    // The play position so far, by the device or by the clock.
    std::int64_t played_ = 0;
    std::int64_t audioProgressMs_ = 0;
    // Milliseconds of silent time not yet turned into whole samples.
    std::int64_t silentRemainder_ = 0;
    std::size_t lastWordEnd_ = 0;
};

} // namespace voices
