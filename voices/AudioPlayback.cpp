#include "AudioPlayback.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <vector>

namespace voices {

std::unique_ptr<AudioPlayback> AudioPlayback::Open(int sampleRate) {
    if (!QCoreApplication::instance() || sampleRate <= 0) {
        return nullptr;
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) {
        return nullptr;
    }
    auto sink = std::make_unique<QAudioSink>(output, format);
    // Half a second in the device rides over a slow poll.
    sink->setBufferSize(sampleRate);
    QIODevice* device = sink->start();
    if (!device || sink->error() != QAudio::NoError) {
        return nullptr;
    }
    return std::unique_ptr<AudioPlayback>(new AudioPlayback(std::move(sink), device, sampleRate));
}

AudioPlayback::AudioPlayback(std::unique_ptr<QAudioSink> sink, QIODevice* device, int sampleRate)
    : sink_(std::move(sink)), device_(device), sampleRate_(sampleRate) {}

AudioPlayback::~AudioPlayback() {
    Stop();
}

void AudioPlayback::Feed(const PcmStream& stream) {
    if (!device_) {
        return;
    }
    const auto room = static_cast<std::size_t>(sink_->bytesFree()) / sizeof(std::int16_t);
    if (room == 0) {
        return;
    }
    std::vector<std::int16_t> samples(room);
    const std::size_t count = stream.Read(written_, samples);
    if (count == 0) {
        return;
    }
    const qint64 taken = device_->write(reinterpret_cast<const char*>(samples.data()),
                                        static_cast<qint64>(count * sizeof(std::int16_t)));
    if (taken > 0) {
        written_ += taken / static_cast<qint64>(sizeof(std::int16_t));
    }
}

std::int64_t AudioPlayback::Played() const {
    const std::int64_t played = sink_->processedUSecs() * sampleRate_ / 1'000'000;
    return std::min(played, written_);
}

bool AudioPlayback::Idle() const {
    return sink_->state() == QAudio::IdleState;
}

void AudioPlayback::Stop() {
    if (device_) {
        sink_->stop();
        device_ = nullptr;
    }
}

} // namespace voices
