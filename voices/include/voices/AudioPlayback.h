// Sound out of the default audio output through Qt Multimedia. The device pulls the samples
// from the stream as it needs them, on the thread that runs the Qt event loop.
#pragma once

#include "voices/PcmStream.h"

#include <cstdint>
#include <memory>

class QAudioSink;

namespace voices {

class StreamDevice;

class AudioPlayback {
public:
    // Null when there is no application object, no output device, or the device refuses
    // mono 16-bit sound at this rate: the speech is then timed in silence. `stream` must
    // outlive the playback.
    static std::unique_ptr<AudioPlayback> Open(const PcmStream& stream, int sampleRate);

    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    // Samples handed to the device so far.
    std::int64_t Taken() const;
    // Samples the device has played.
    std::int64_t Played() const;
    // Silences it at once, dropping what the device still holds.
    void Stop();

private:
    AudioPlayback(std::unique_ptr<StreamDevice> device, std::unique_ptr<QAudioSink> sink,
                  int sampleRate);

    std::unique_ptr<StreamDevice> device_;
    std::unique_ptr<QAudioSink> sink_;
    int sampleRate_;
    bool stopped_ = false;
};

} // namespace voices
