// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/StreamUtterance.h"

#include "MouthShapes.h"

#include <algorithm>

namespace voices {
namespace {

// A device that plays nothing for this long, with sound waiting, is given up on.
constexpr std::int64_t kStalledDeviceMs = 2000;

} // namespace

StreamUtterance::StreamUtterance(std::shared_ptr<PcmStream> stream,
                                 std::shared_ptr<AudioOutputs> outputs, int sampleRate,
                                 std::int64_t startMs)
    : stream_(std::move(stream)), outputs_(std::move(outputs)), lastMs_(startMs),
      audioProgressMs_(startMs) {
    if (outputs_) {
        TakeOutput(sampleRate);
        ListenToTheStream();
    }
}

StreamUtterance::~StreamUtterance() {
    stream_->WakeOnArrival(nullptr);
    Stop();
}

void StreamUtterance::OnChange(std::function<void()> changed) {
    changed_ = std::move(changed);
    ListenToTheStream();
}

void StreamUtterance::ListenToTheStream() {
    if (listening_) {
        return;
    }
    listening_ = true;
    stream_->WakeOnArrival([this] {
        QMetaObject::invokeMethod(
            &context_, [this] { Arrived(); }, Qt::QueuedConnection);
    });
}

void StreamUtterance::TakeOutput(int sampleRate) {
    if (audio_ && audio_->SampleRate() != sampleRate) {
        audio_.reset();
    }
    if (!audio_ && outputs_ && sampleRate > 0) {
        audio_ = outputs_->Take(sampleRate);
        if (audio_) {
            audio_->Play(stream_);
        }
    }
}

void StreamUtterance::SettleOutput(int sampleRate) {
    if (!outputSettled_ && sampleRate > 0) {
        // An output taken early at another rate (or none) is put right once, at the first sound.
        outputSettled_ = true;
        TakeOutput(sampleRate);
        audioProgressMs_ = lastMs_;
    }
}

void StreamUtterance::Arrived() {
    stream_->Rearm();
    if (stopped_) {
        return;
    }
    SettleOutput(stream_->SampleRate());
    if (audio_) {
        audio_->Feed();
    }
    if (changed_) {
        changed_();
    }
}

std::int64_t StreamUtterance::Advance(std::int64_t nowMs, int sampleRate) {
    const std::int64_t available = stream_->Written();
    if (audio_) {
        const std::int64_t played = audio_->Played();
        if (played > played_ || played >= available) {
            played_ = played;
            audioProgressMs_ = nowMs;
        } else if (nowMs - audioProgressMs_ > kStalledDeviceMs) {
            // The device has stopped playing: the rest is timed in silence from here.
            audio_->Silence();
            audio_.reset();
            silentRemainder_ = 0;
        }
        return played_;
    }
    const std::int64_t elapsed = std::max<std::int64_t>(nowMs - lastMs_, 0);
    const std::int64_t scaled = elapsed * sampleRate + silentRemainder_;
    played_ += scaled / 1000;
    silentRemainder_ = scaled % 1000;
    if (played_ >= available) {
        played_ = available;
        silentRemainder_ = 0;
    }
    return played_;
}

SpeechProgress StreamUtterance::Poll(std::int64_t nowMs) {
    SpeechProgress progress;
    if (stopped_) {
        progress.finished = true;
        progress.wordBegin = progress.wordEnd = lastWordEnd_;
        return progress;
    }
    const int sampleRate = stream_->SampleRate();
    const bool ended = stream_->Ended();
    if (sampleRate == 0) {
        // Nothing synthesized yet: the clock starts with the first sound.
        lastMs_ = nowMs;
        progress.finished = ended;
        progress.waiting = !ended && listening_;
        return progress;
    }
    SettleOutput(sampleRate);
    if (audio_) {
        // Whoever looks first, this or the synthesis thread's call, writes the first sound.
        audio_->Feed();
    }
    const std::int64_t played = Advance(nowMs, sampleRate);
    lastMs_ = nowMs;
    stream_->Consume(played);

    const std::int64_t total = stream_->Written();
    // A device's clock may stop a few samples short of the end.
    const std::int64_t slack = audio_ ? sampleRate / 100 : 0;
    if (ended && played + slack >= total) {
        // What the device still holds plays out; the output goes back for the next text.
        audio_.reset();
        stopped_ = true;
        stream_->Cancel();
        return Poll(nowMs);
    }
    const SoundMoment moment = stream_->At(played);
    if (moment.word) {
        progress.wordBegin = moment.word->begin;
        progress.wordEnd = moment.word->end;
        lastWordEnd_ = moment.word->end;
    }
    progress.mouth = MouthFor(moment.level, moment.viseme);
    progress.waiting = !ended && listening_ && played >= total;
    return progress;
}

void StreamUtterance::Stop() {
    stopped_ = true;
    stream_->Cancel();
    if (audio_) {
        audio_->Silence();
        audio_.reset();
    }
}

} // namespace voices
