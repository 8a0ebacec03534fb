// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>

namespace voices {
namespace {

// A short buffer keeps the words and the mouth close to what is heard.
constexpr qint64 kBufferMicroseconds = 150'000;
// How often samples that wait are offered again while the device's buffer is full.
constexpr int kFeedMs = 20;
constexpr std::size_t kSampleBytes = sizeof(std::int16_t);

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(int sampleRate) {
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
    std::unique_ptr<AudioOutput> opened(new AudioOutput(std::move(sink), sampleRate));
    return opened->Start() ? std::move(opened) : nullptr;
}

AudioOutput::AudioOutput(std::unique_ptr<QAudioSink> sink, int sampleRate)
    : sink_(std::move(sink)), sampleRate_(sampleRate) {
    feedTimer_.setInterval(kFeedMs);
    QObject::connect(&feedTimer_, &QTimer::timeout, [this] { Feed(); });
}

AudioOutput::~AudioOutput() {
    sink_->stop();
}

bool AudioOutput::Start() {
    // Asked each time: the sink keeps what the server granted, and a server that grants less
    // than asked would shrink it at every start.
    sink_->setBufferSize(sink_->format().bytesForDuration(kBufferMicroseconds));
    // Push mode: the sink writes what it is given at once, where pulling would wait for its
    // own timer.
    device_ = sink_->start();
    if (!device_ || sink_->error() != QAudio::NoError) {
        device_ = nullptr;
        return false;
    }
    const auto bufferSamples = static_cast<std::size_t>(sink_->bufferSize()) / kSampleBytes;
    buffer_.resize(std::max<std::size_t>(bufferSamples, 1));
    return true;
}

void AudioOutput::Play(std::shared_ptr<const PcmStream> stream) {
    stream_ = std::move(stream);
    taken_ = 0;
    played_ = 0;
    padded_ = false;
    feedTimer_.stop();
    if (stream_ && !device_) {
        Start();
    }
}

std::int64_t AudioOutput::Held() const {
    const qsizetype held = sink_->bufferSize() - sink_->bytesFree();
    return std::max<qsizetype>(held, 0) / static_cast<qsizetype>(kSampleBytes);
}

void AudioOutput::Feed() {
    if (!stream_ || !device_) {
        feedTimer_.stop();
        return;
    }
    std::int64_t room = sink_->bytesFree() / static_cast<qsizetype>(kSampleBytes);
    while (room > 0) {
        const auto want = std::min<std::size_t>(static_cast<std::size_t>(room), buffer_.size());
        const std::size_t count = stream_->Read(taken_, std::span(buffer_.data(), want));
        if (count == 0) {
            break;
        }
        const qint64 written = device_->write(reinterpret_cast<const char*>(buffer_.data()),
                                              static_cast<qint64>(count * kSampleBytes));
        if (written <= 0) {
            break;
        }
        taken_ += written / static_cast<qint64>(kSampleBytes);
        room -= written / static_cast<qint64>(kSampleBytes);
    }
    const bool waiting = stream_->Written() > taken_;
    if (!waiting && stream_->Ended() && !padded_) {
        // The server starts playing once its buffer has filled: a text shorter than the buffer
        // is followed by silence, or it would never be heard.
        padded_ = true;
        const auto missing = static_cast<std::int64_t>(buffer_.size()) - taken_;
        const auto silence = std::min(missing, room);
        if (silence > 0) {
            std::fill(buffer_.begin(), buffer_.end(), 0);
            device_->write(reinterpret_cast<const char*>(buffer_.data()),
                           static_cast<qint64>(silence) * static_cast<qint64>(kSampleBytes));
        }
    }
    if (waiting && !feedTimer_.isActive()) {
        feedTimer_.start();
    } else if (!waiting) {
        feedTimer_.stop();
    }
}

std::int64_t AudioOutput::Played() const {
    if (!device_) {
        return played_;
    }
    played_ = std::clamp(taken_ - Held(), played_, taken_);
    return played_;
}

void AudioOutput::Silence() {
    stream_.reset();
    feedTimer_.stop();
    if (device_) {
        // Stopping is the one way to drop what the server still holds; the stopped sink has
        // deleted its device.
        sink_->stop();
        device_ = nullptr;
        QTimer::singleShot(0, &context_, [this] {
            if (!device_) {
                Start();
            }
        });
    }
}

void AudioOutputs::GiveBack::operator()(AudioOutput* output) const {
    std::unique_ptr<AudioOutput> returned(output);
    returned->Play(nullptr);
    if (const std::shared_ptr<AudioOutputs> outputs = home.lock()) {
        outputs->idle_.push_back(std::move(returned));
    }
}

AudioOutputs::Lease AudioOutputs::Take(int sampleRate) {
    const auto found = std::find_if(idle_.begin(), idle_.end(), [sampleRate](const auto& output) {
        return output->SampleRate() == sampleRate;
    });
    if (found != idle_.end()) {
        Lease lease(found->release(), GiveBack{weak_from_this()});
        idle_.erase(found);
        return lease;
    }
    return Lease(AudioOutput::Open(sampleRate).release(), GiveBack{weak_from_this()});
}

} // namespace voices
