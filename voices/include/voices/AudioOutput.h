// SPDX-License-Identifier: GPL-3.0-or-later
// Sound out of the sound server's default output, on a stream that stays open from one text to
// the next (voices/SoundServer.h). Samples are written to the server as soon as they exist
// (Feed); while more wait than the server takes, again every few milliseconds; when none wait,
// not at all until Feed is called again. A stream the server dropped is opened again for the
// next text. Used on the thread that runs the Qt event loop.
#pragma once

#include "voices/PcmStream.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

struct pa_stream;

namespace voices {

class AudioOutput final {
public:
    // Null when there is no application object, no sound server to reach, or it refuses mono
    // 16-bit sound at this rate: speech is then timed in silence.
    static std::unique_ptr<AudioOutput> Open(int sampleRate);

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int SampleRate() const { return sampleRate_; }
    // Plays `stream` from its first sample, after what the server still holds of the one
    // before; null lets go of the stream being played.
    void Play(std::shared_ptr<const PcmStream> stream);
    // Writes what the stream has that the server takes now.
    void Feed();
    // Of the stream being played: samples handed to the server, and samples heard, as the
    // server's latency says.
    std::int64_t Taken() const { return taken_; }
    std::int64_t Played() const;
    // Whether the server has handed all it was given to the device, which plays it by itself.
    bool HandedOver() const;
    // Silences it at once, dropping what the server holds.
    void Silence();
    // Whether it reaches the server, its stream opened again if the server dropped it.
    bool Reaches();

private:
    explicit AudioOutput(int sampleRate);

    // Samples the server holds that it has not played yet.
    std::int64_t Held() const;
    // Opens the stream, in place of one the server dropped.
    bool Start();
    bool Live() const;

    pa_stream* sink_ = nullptr;
    // The server's buffer as granted, in bytes.
    std::int64_t bufferBytes_ = 0;
    int sampleRate_;
    std::shared_ptr<const PcmStream> stream_;
    std::int64_t taken_ = 0;
    mutable std::int64_t played_ = 0;
    bool padded_ = false;
    // Samples of silence written after the stream's.
    std::int64_t padding_ = 0;
    std::vector<std::int16_t> buffer_;
    QTimer feedTimer_;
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

    // An idle output at this rate that reaches the server, opened now when none is; null when
    // none can be opened.
    Lease Take(int sampleRate);

private:
    std::vector<std::unique_ptr<AudioOutput>> idle_;
};

} // namespace voices
