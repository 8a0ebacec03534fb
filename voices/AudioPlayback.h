// Sound out of the default audio output through Qt Multimedia, fed as the speech is polled.
// Used on the thread that runs the Qt event loop.
#pragma once

#include "PcmStream.h"

#include <cstdint>
#include <memory>

class QAudioSink;
class QIODevice;

namespace voices {

class AudioPlayback {
public:
    // Null when there is no application object, no output device, or the device refuses
    // mono 16-bit sound at this rate: the speech is then timed in silence.
    static std::unique_ptr<AudioPlayback> Open(int sampleRate);

    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    // Hands the device as much of the stream as it has room for.
    void Feed(const PcmStream& stream);
    std::int64_t Written() const { return written_; }
    // Samples the device has played.
    std::int64_t Played() const;
    // The device has run out of what it was given.
    bool Idle() const;
    // Silences it at once, dropping what the device still holds.
    void Stop();

private:
    AudioPlayback(std::unique_ptr<QAudioSink> sink, QIODevice* device, int sampleRate);

    std::unique_ptr<QAudioSink> sink_;
    QIODevice* device_;
    int sampleRate_;
    std::int64_t written_ = 0;
};

} // namespace voices
