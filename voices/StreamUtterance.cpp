// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/StreamUtterance.h"

#include "MouthShapes.h"
#include "voices/HeapRest.h"

#include <algorithm>

namespace voices {
namespace {

// A device that plays nothing for this long, with sound waiting, is given up on.
constexpr std::int64_t kStalledDeviceMs = 2000;
// How far ahead the sound is looked at for the mouth's next change, and in what steps: as far as
// the character's polls are apart.
constexpr int kMouthAheadMs = 40;
constexpr int kMouthStepMs = 5;

bool Open(charfile::MouthShape mouth) {
    return mouth != charfile::MouthShape::Closed;
}

} // namespace

StreamUtterance::StreamUtterance(std::shared_ptr<PcmStream> stream,
                                 std::shared_ptr<AudioOutputs> outputs, int sampleRate,
                                 std::int64_t startMs)
    : stream_(std::move(stream)), outputs_(std::move(outputs)), lastMs_(startMs),
      audioProgressMs_(startMs) {
    mouthChange_.setSingleShot(true);
    mouthChange_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&mouthChange_, &QTimer::timeout, &context_, [this] {
        if (changed_ && !stopped_) {
            changed_();
        }
    });
    if (outputs_) {
        TakeOutput(sampleRate);
        ListenToTheStream();
    }
}

StreamUtterance::~StreamUtterance() {
    stream_->WakeOnArrival(nullptr);
    Stop();
    GiveBackFreeMemorySoon();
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
    // A device's clock may stop a few samples short of the end, and what the device holds once
    // the server has handed it all plays out by itself.
    const std::int64_t slack = audio_ ? sampleRate / 100 : 0;
    const bool handedOver = audio_ && audio_->Taken() >= total && audio_->HandedOver();
    if (ended && (played + slack >= total || handedOver)) {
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
    loudest_ = std::max(loudest_, moment.level);
    progress.mouth = MouthFor(moment.level, loudest_, moment.viseme);
    progress.waiting = !ended && listening_ && played >= total;
    WatchMouth(played, sampleRate, progress.mouth);
    return progress;
}

void StreamUtterance::WatchMouth(std::int64_t played, int sampleRate, charfile::MouthShape shown) {
    mouthChange_.stop();
    const std::int64_t written = stream_->Written();
    const auto changedAt = [&](int ms) {
        const std::int64_t at = played + std::int64_t{ms} * sampleRate / 1000;
        const SoundMoment moment = stream_->At(at);
        return at < written && Open(MouthFor(moment.level, loudest_, moment.viseme)) != Open(shown);
    };
    for (int ahead = kMouthStepMs; ahead <= kMouthAheadMs; ahead += kMouthStepMs) {
        if (played + std::int64_t{ahead} * sampleRate / 1000 >= written) {
            return;
        }
        if (changedAt(ahead)) {
            // To the millisecond.
            int at = ahead;
            while (at > ahead - kMouthStepMs + 1 && changedAt(at - 1)) {
                --at;
            }
            mouthChange_.start(at);
            return;
        }
    }
}

void StreamUtterance::Stop() {
    stopped_ = true;
    mouthChange_.stop();
    stream_->Cancel();
    if (audio_) {
        audio_->Silence();
        audio_.reset();
    }
}

} // namespace voices
