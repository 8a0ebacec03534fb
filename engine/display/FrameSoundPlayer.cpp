/*
 * Parses a WAV file's bytes into samples and hands them to a new audio sink, which pulls them from
 * a member buffer while they play.
 */
#include "display/FrameSoundPlayer.h"

#include "charfile/WaveSound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace engine {

FrameSoundPlayer::FrameSoundPlayer() = default;

FrameSoundPlayer::~FrameSoundPlayer() {
    // The buffer, declared after the sink, is destroyed first, so the sink must stop reading here.
    if (sink_) {
        sink_->stop();
    }
}

void FrameSoundPlayer::Play(const QByteArray& wav) {
    const std::optional<charfile::WaveSound> sound = charfile::ParseWave(wav);
    if (!sound || sound->pcm.isEmpty()) {
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return;
    }
    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return;
    }
    if (sink_) {
        sink_->stop();
    }
    // QBuffer ignores setData while open, so it is closed first.
    buffer_.close();
    buffer_.setData(sound->pcm);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(&buffer_);
}

} // namespace engine
