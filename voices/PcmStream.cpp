// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/PcmStream.h"

#include <algorithm>
#include <cmath>

namespace voices {
namespace {

// The mark in effect at `sample`: the last one at or before it.
template <class Mark> const Mark* MarkAt(const std::deque<Mark>& marks, std::int64_t sample) {
    // The first mark later than `sample` follows the one in effect, and of several marks at one
    // sample the last wins. With marks at 0, 100 and 100, sample 99 gives the first and sample 100
    // the third.
    auto after = std::upper_bound(marks.begin(), marks.end(), sample,
                                  [](std::int64_t s, const Mark& m) { return s < m.sample; });
    return after == marks.begin() ? nullptr : &*std::prev(after);
}

// Drops the marks before the one in effect at `sample`.
template <class Mark> void DropBefore(std::deque<Mark>& marks, std::int64_t sample) {
    // Looks at the second mark, because the first stays in effect until the next is reached. With
    // marks at 0, 100 and 250, sample 120 drops only the one at 0.
    while (marks.size() > 1 && marks[1].sample <= sample) {
        marks.pop_front();
    }
}

// Marks arrive in order; one that would go back in time is kept at the latest time so far.
template <class Mark> void AddInOrder(std::deque<Mark>& marks, Mark mark) {
    // Keeps the marks sorted, which the binary search in MarkAt relies on.
    if (!marks.empty()) {
        mark.sample = std::max(mark.sample, marks.back().sample);
    }
    marks.push_back(mark);
}

} // namespace

void PcmStream::Begin(int sampleRate) {
    std::lock_guard lock(mutex_);
    // A rate of 0 means that nothing has begun; the first rate given stands, since the positions
    // are counted in it.
    if (sampleRate_ == 0) {
        sampleRate_ = sampleRate;
    }
}

void PcmStream::Append(std::span<const std::int16_t> samples) {
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    // An empty append brings nothing to play and must not use up the one armed wake.
    if (!samples.empty()) {
        Wake();
    }
}

void PcmStream::Word(const WordMark& mark) {
    std::lock_guard lock(mutex_);
    AddInOrder(words_, mark);
}

void PcmStream::Phone(const PhoneMark& mark) {
    std::lock_guard lock(mutex_);
    AddInOrder(phones_, mark);
}

void PcmStream::End() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    Wake();
}

bool PcmStream::Ahead() const {
    std::lock_guard lock(mutex_);
    // Positions count from the start of the sound, so the samples already dropped (first_) are
    // added to those held.
    const auto written = first_ + static_cast<std::int64_t>(samples_.size());
    return sampleRate_ > 0 && written - consumed_ > std::int64_t{kAheadSeconds} * sampleRate_;
}

int PcmStream::SampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

bool PcmStream::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

std::int64_t PcmStream::Written() const {
    std::lock_guard lock(mutex_);
    return first_ + static_cast<std::int64_t>(samples_.size());
}

std::size_t PcmStream::Read(std::int64_t from, std::span<std::int16_t> out) const {
    std::lock_guard lock(mutex_);
    const std::int64_t start = from - first_;
    // A negative start asks for samples that Consume has dropped; one at or past the end asks for
    // sound not yet written.
    if (start < 0 || start >= static_cast<std::int64_t>(samples_.size())) {
        return 0;
    }
    const auto count = std::min(out.size(), samples_.size() - static_cast<std::size_t>(start));
    std::copy_n(samples_.begin() + start, count, out.begin());
    return count;
}

SoundMoment PcmStream::At(std::int64_t sample) const {
    std::lock_guard lock(mutex_);
    SoundMoment moment;
    if (const WordMark* word = MarkAt(words_, sample)) {
        moment.word = *word;
    }
    if (const PhoneMark* phone = MarkAt(phones_, sample)) {
        moment.viseme = phone->viseme;
    }
    // A window of 20 ms around the sample.
    const std::int64_t half = std::max(1, sampleRate_ / 100);
    const std::int64_t last = first_ + static_cast<std::int64_t>(samples_.size());
    // The window is clipped to the samples held. At 22050 Hz `half` is 220, so sample 100 of a
    // long, fresh stream is measured over 0 to 319. With no samples in the window the level is 0.
    const std::int64_t from = std::max(sample - half, first_);
    const std::int64_t to = std::min(sample + half, last);
    double sum = 0;
    for (std::int64_t i = from; i < to; ++i) {
        const double s = samples_[static_cast<std::size_t>(i - first_)];
        sum += s * s;
    }
    moment.level = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    return moment;
}

void PcmStream::WakeOnArrival(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
    // Sound or an end that came before the callback was set is announced now. first_ is looked at
    // too, as everything written may have been consumed already.
    if (ended_ || first_ > 0 || !samples_.empty()) {
        Wake();
    }
}

// One wake is given per arming, so a burst of appends posts a single call. StreamUtterance arms
// again before it looks at the stream, so that sound arriving meanwhile wakes it once more.
void PcmStream::Rearm() {
    std::lock_guard lock(mutex_);
    armed_ = true;
}

// Called with mutex_ held, so the callback should only post work elsewhere and not call back into
// the stream.
void PcmStream::Wake() {
    if (armed_ && wake_) {
        armed_ = false;
        wake_();
    }
}

void PcmStream::Consume(std::int64_t played) {
    std::lock_guard lock(mutex_);
    consumed_ = std::max(consumed_, played);
    // Half a second before the play position stays, for the level around it.
    const std::int64_t keepFrom = consumed_ - sampleRate_ / 2;
    // At 16000 Hz with 20000 samples played, those before 12000 go. first_ grows by exactly the
    // number erased, which keeps every position valid.
    if (keepFrom > first_) {
        const auto drop = std::min(static_cast<std::size_t>(keepFrom - first_), samples_.size());
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
        first_ += static_cast<std::int64_t>(drop);
    }
    DropBefore(words_, consumed_);
    DropBefore(phones_, consumed_);
}

} // namespace voices
