// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/AudioOutput.h"

#include "SoundServer.h"

#include <QCoreApplication>

#include <algorithm>
#include <mutex>

namespace voices {
namespace {

// A short buffer keeps the words and the mouth close to what is heard.
constexpr pa_usec_t kBuffer = 150'000;
// How often samples that wait are offered again while the server's buffer is full.
constexpr int kFeedMs = 20;
constexpr std::size_t kSampleBytes = sizeof(std::int16_t);

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(int sampleRate) {
    if (!QCoreApplication::instance() || sampleRate <= 0) {
        return nullptr;
    }
    std::unique_ptr<AudioOutput> opened(new AudioOutput(sampleRate));
    return opened->Start() ? std::move(opened) : nullptr;
}

AudioOutput::AudioOutput(int sampleRate) : sampleRate_(sampleRate) {
    feedTimer_.setInterval(kFeedMs);
    QObject::connect(&feedTimer_, &QTimer::timeout, [this] { Feed(); });
}

AudioOutput::~AudioOutput() {
    if (sink_) {
        const std::lock_guard lock(SoundServer::Instance());
        SoundServer::Close(sink_);
    }
}

bool AudioOutput::Start() {
    SoundServer& server = SoundServer::Instance();
    const std::lock_guard lock(server);
    if (sink_) {
        SoundServer::Close(sink_);
    }
    const pa_sample_spec sound{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate_), 1};
    const auto none = static_cast<std::uint32_t>(-1);
    // The server plays once its buffer has filled (prebuf), and asks for more as it plays.
    const pa_buffer_attr buffer{none, static_cast<std::uint32_t>(pa_usec_to_bytes(kBuffer, &sound)),
                                none, none, none};
    // The server's timing, kept up to date and interpolated between updates, says when what was
    // written is heard, for the mouth.
    sink_ = server.Open("speech", sampleRate_, 1, buffer,
                        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                       PA_STREAM_INTERPOLATE_TIMING |
                                                       PA_STREAM_AUTO_TIMING_UPDATE));
    if (!sink_) {
        return false;
    }
    bufferBytes_ = pa_stream_get_buffer_attr(sink_)->tlength;
    buffer_.resize(std::max<std::size_t>(static_cast<std::size_t>(bufferBytes_) / kSampleBytes, 1));
    return true;
}

bool AudioOutput::Live() const {
    const std::lock_guard lock(SoundServer::Instance());
    return SoundServer::Ready(sink_);
}

bool AudioOutput::Reaches() {
    return Live() || Start();
}

void AudioOutput::Play(std::shared_ptr<const PcmStream> stream) {
    stream_ = std::move(stream);
    taken_ = 0;
    played_ = 0;
    padded_ = false;
    padding_ = 0;
    feedTimer_.stop();
    if (stream_) {
        Reaches();
    }
}

std::int64_t AudioOutput::Held() const {
    // With the server's lock held.
    const std::size_t free = pa_stream_writable_size(sink_);
    if (free == static_cast<std::size_t>(-1)) {
        return 0;
    }
    return std::max<std::int64_t>(bufferBytes_ - static_cast<std::int64_t>(free), 0) /
           static_cast<std::int64_t>(kSampleBytes);
}

void AudioOutput::Feed() {
    SoundServer& server = SoundServer::Instance();
    const std::lock_guard lock(server);
    if (!stream_ || !SoundServer::Ready(sink_)) {
        feedTimer_.stop();
        return;
    }
    std::int64_t room = static_cast<std::int64_t>(pa_stream_writable_size(sink_) / kSampleBytes);
    while (room > 0) {
        const auto want = std::min<std::size_t>(static_cast<std::size_t>(room), buffer_.size());
        const std::size_t count = stream_->Read(taken_, std::span(buffer_.data(), want));
        if (count == 0 || pa_stream_write(sink_, buffer_.data(), count * kSampleBytes, nullptr, 0,
                                          PA_SEEK_RELATIVE) < 0) {
            break;
        }
        taken_ += static_cast<std::int64_t>(count);
        room -= static_cast<std::int64_t>(count);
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
            if (pa_stream_write(sink_, buffer_.data(),
                                static_cast<std::size_t>(silence) * kSampleBytes, nullptr, 0,
                                PA_SEEK_RELATIVE) == 0) {
                padding_ = silence;
            }
        }
    }
    if (waiting && !feedTimer_.isActive()) {
        feedTimer_.start();
    } else if (!waiting) {
        feedTimer_.stop();
    }
}

std::int64_t AudioOutput::Played() const {
    const std::lock_guard lock(SoundServer::Instance());
    if (!SoundServer::Ready(sink_)) {
        return played_;
    }
    // What is written is heard after the server's latency: its buffer and the device's own,
    // which hold the silence written after the text too.
    pa_usec_t latency = 0;
    int negative = 0;
    const std::int64_t waiting =
        pa_stream_get_latency(sink_, &latency, &negative) == 0 && !negative
            ? static_cast<std::int64_t>(latency) * sampleRate_ / 1'000'000 - padding_
            : Held();
    played_ = std::clamp(taken_ - waiting, played_, taken_);
    return played_;
}

bool AudioOutput::HandedOver() const {
    const std::lock_guard lock(SoundServer::Instance());
    return !SoundServer::Ready(sink_) || Held() <= sampleRate_ / 100;
}

void AudioOutput::Silence() {
    stream_.reset();
    feedTimer_.stop();
    const std::lock_guard lock(SoundServer::Instance());
    if (SoundServer::Ready(sink_)) {
        // Dropped by the server at once; the stream stays open for the next text.
        if (pa_operation* flushing = pa_stream_flush(sink_, nullptr, nullptr)) {
            pa_operation_unref(flushing);
        }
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
    if (found == idle_.end()) {
        return Lease(AudioOutput::Open(sampleRate).release(), GiveBack{weak_from_this()});
    }
    std::unique_ptr<AudioOutput> output = std::move(*found);
    idle_.erase(found);
    // One the server dropped is opened again; with no server to reach, speech is silent.
    return Lease(output->Reaches() ? output.release() : nullptr, GiveBack{weak_from_this()});
}

} // namespace voices
