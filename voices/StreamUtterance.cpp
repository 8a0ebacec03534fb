#include "voices/StreamUtterance.h"

#include "MouthShapes.h"

#include <algorithm>

namespace voices {
namespace {

// A device that plays nothing for this long, with sound waiting, is given up on.
constexpr std::int64_t kStalledDeviceMs = 2000;

} // namespace

StreamUtterance::StreamUtterance(std::shared_ptr<PcmStream> stream, std::int64_t startMs)
    : stream_(std::move(stream)), lastMs_(startMs) {}

StreamUtterance::~StreamUtterance() {
    Stop();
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
            audio_.reset();
            silentRemainder_ = 0;
        }
        return played;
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
        return progress;
    }
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = AudioPlayback::Open(*stream_, sampleRate);
        audioProgressMs_ = nowMs;
    }
    const std::int64_t played = Advance(nowMs, sampleRate);
    lastMs_ = nowMs;
    stream_->Consume(played);

    const std::int64_t total = stream_->Written();
    // A device's clock may stop a few samples short of the end.
    const std::int64_t slack = audio_ ? sampleRate / 100 : 0;
    if (ended && played + slack >= total) {
        Stop();
        return Poll(nowMs);
    }
    const SoundMoment moment = stream_->At(played);
    if (moment.word) {
        progress.wordBegin = moment.word->begin;
        progress.wordEnd = moment.word->end;
        lastWordEnd_ = moment.word->end;
    }
    progress.mouth = MouthFor(moment.level, moment.viseme);
    return progress;
}

void StreamUtterance::Stop() {
    stopped_ = true;
    stream_->Cancel();
    if (audio_) {
        audio_->Stop();
    }
}

} // namespace voices
