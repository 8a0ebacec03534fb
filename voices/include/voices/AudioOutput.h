// SPDX-License-Identifier: GPL-3.0-or-later
// Sound out of the default audio output through Qt Multimedia, on an output that stays open
// from one text to the next. Samples are written to the sound server as soon as they exist
// (Feed); while more wait than the server takes, again every few milliseconds; when none
// wait, not at all until Feed is called again. Used on the thread that runs the Qt event loop.
#pragma once

#include "voices/PcmStream.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

namespace voices {

class AudioOutput final {
public:
    // Null when there is no application object, no output device, or the device refuses
    // mono 16-bit sound at this rate: speech is then timed in silence.
    static std::unique_ptr<AudioOutput> Open(int sampleRate);

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int SampleRate() const { return sampleRate_; }
    // Plays `stream` from its first sample, after what the device still holds of the one
    // before; null lets go of the stream being played.
    void Play(std::shared_ptr<const PcmStream> stream);
    // Writes what the stream has that the device takes now.
    void Feed();
    // Of the stream being played: samples handed to the device, and samples it has played.
    std::int64_t Taken() const { return taken_; }
    std::int64_t Played() const;
    // Silences it at once, dropping what the device holds; it opens again for the next stream.
    void Silence();

private:
    AudioOutput(std::unique_ptr<QAudioSink> sink, int sampleRate);

    // Samples the device holds that it has not played yet.
    std::int64_t Held() const;
    bool Start();

    std::unique_ptr<QAudioSink> sink_;
    // Owned by the sink, and gone with it when the sink stops.
    QIODevice* device_ = nullptr;
    int sampleRate_;
    std::shared_ptr<const PcmStream> stream_;
    std::int64_t taken_ = 0;
    mutable std::int64_t played_ = 0;
    bool padded_ = false;
    std::vector<std::int16_t> buffer_;
    QTimer feedTimer_;
    // The reopening after Silence is queued here, so that silencing costs nothing.
    QObject context_;
};

// The outputs speech plays on, lent to one text at a time: two characters may speak at once.
// Each output stays open once made. Used on the thread that runs the Qt event loop.
class AudioOutputs final : public std::enable_shared_from_this<AudioOutputs> {
public:
    struct GiveBack {
        std::weak_ptr<AudioOutputs> home;
        void operator()(AudioOutput* output) const;
    };
    using Lease = std::unique_ptr<AudioOutput, GiveBack>;

    // An idle output at this rate, opened now when none is; null when none can be opened.
    Lease Take(int sampleRate);

private:
    std::vector<std::unique_ptr<AudioOutput>> idle_;
};

} // namespace voices
