// Plays the sounds of frames on the default audio output; with no output device it stays
// silent. A new sound cuts off the one before.
#pragma once

#include <QBuffer>

#include <memory>

class QAudioSink;

namespace engine {

class FrameSoundPlayer {
public:
    FrameSoundPlayer();
    ~FrameSoundPlayer();

    // `wav` is a WAV file's bytes; anything that is not 16-bit PCM is passed over.
    void Play(const QByteArray& wav);

private:
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
};

} // namespace engine
