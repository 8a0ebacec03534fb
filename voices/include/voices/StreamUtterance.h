// SPDX-License-Identifier: GPL-3.0-or-later
// A text being spoken: its sound comes from a stream that the synthesis thread fills, and it
// plays on an audio output, or, with none, is timed in silence by the clock it is polled with.
// Either way the play position stalls while synthesis has not caught up, as a device would.
// The output is taken when the utterance is made if the rate is known by then, and the first
// samples are written to it as soon as the synthesis thread hands them over.
#pragma once

#include "voices/AudioOutput.h"
#include "voices/PcmStream.h"
#include "voices/Speaker.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace voices {

class StreamUtterance final : public Utterance {
public:
    // `outputs` null: timed in silence. `sampleRate`: the rate the stream will have, 0 when it
    // is known only from its first samples.
    StreamUtterance(std::shared_ptr<PcmStream> stream, std::shared_ptr<AudioOutputs> outputs,
                    int sampleRate, std::int64_t startMs);
    ~StreamUtterance() override;

    SpeechProgress Poll(std::int64_t nowMs) override;
    void Stop() override;
    void OnChange(std::function<void()> changed) override;

private:
    // On the user-interface thread, after the synthesis thread has handed something over.
    void Arrived();
    void TakeOutput(int sampleRate);
    void SettleOutput(int sampleRate);
    void ListenToTheStream();
    // Where playback is now, in samples.
    std::int64_t Advance(std::int64_t nowMs, int sampleRate);
    // Asks to be polled again when the sound ahead of `played` opens or closes the mouth, sooner
    // than the next poll would come: the mouth changes with the sound, not a poll later.
    void WatchMouth(std::int64_t played, int sampleRate, charfile::MouthShape shown);

    std::shared_ptr<PcmStream> stream_;
    std::shared_ptr<AudioOutputs> outputs_;
    AudioOutputs::Lease audio_;
    std::function<void()> changed_;
    bool listening_ = false;
    bool outputSettled_ = false;
    bool stopped_ = false;
    std::int64_t lastMs_;
    // The play position so far, by the device or by the clock.
    std::int64_t played_ = 0;
    std::int64_t audioProgressMs_ = 0;
    // Milliseconds of silent time not yet turned into whole samples.
    std::int64_t silentRemainder_ = 0;
    std::size_t lastWordEnd_ = 0;
    // The loudest level heard so far, which the mouth's openness is measured against; at first
    // that of ordinary speech.
    double loudest_ = 4000;
    // The synthesis thread's calls are queued here, and dropped with it.
    QObject context_;
    QTimer mouthChange_;
};

} // namespace voices
