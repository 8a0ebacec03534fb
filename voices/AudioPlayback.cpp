/*
 * Plays a PcmStream on the default audio output in pull mode: the sink reads samples from a
 * StreamDevice made over the stream. Open checks the output, builds both objects and starts them,
 * or gives null when a step fails. Played and Taken then report progress in samples until Stop,
 * which the destructor also runs.
 */
#include "voices/AudioPlayback.h"

#include "StreamDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>

namespace voices {
namespace {

constexpr qint64 kBufferMicroseconds = 150'000;

} // namespace

std::unique_ptr<AudioPlayback> AudioPlayback::Open(const PcmStream& stream, int sampleRate) {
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
    auto device = std::make_unique<StreamDevice>(stream);
    auto sink = std::make_unique<QAudioSink>(output, format);
    // A short buffer keeps the words and the mouth close to what is heard.
    sink->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
    // Starting with a device returns nothing, so a refusal shows only in error(). The buffer size
    // has to be set before this call to take effect.
    sink->start(device.get());
    if (sink->error() != QAudio::NoError) {
        return nullptr;
    }
    return std::unique_ptr<AudioPlayback>(
        new AudioPlayback(std::move(device), std::move(sink), sampleRate));
}

AudioPlayback::AudioPlayback(std::unique_ptr<StreamDevice> device, std::unique_ptr<QAudioSink> sink,
                             int sampleRate)
    : device_(std::move(device)), sink_(std::move(sink)), sampleRate_(sampleRate) {}

AudioPlayback::~AudioPlayback() {
    Stop();
}

std::int64_t AudioPlayback::Taken() const {
    return device_->Taken();
}

std::int64_t AudioPlayback::Played() const {
    // Multiplying first keeps the fraction of a second: 500,000 microseconds at 22,050 Hz give
    // 11,025 samples.
    const std::int64_t played = sink_->processedUSecs() * sampleRate_ / 1'000'000;
    // The sink's clock is capped so that a position beyond the samples taken is not reported.
    return std::min(played, device_->Taken());
}

// The flag lets a caller stop early and the destructor call this again without a second stop of
// the sink.
void AudioPlayback::Stop() {
    if (!stopped_) {
        stopped_ = true;
        sink_->stop();
    }
}

} // namespace voices
