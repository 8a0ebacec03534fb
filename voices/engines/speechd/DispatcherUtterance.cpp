// SPDX-License-Identifier: GPL-3.0-or-later
#include "DispatcherUtterance.h"

#include "speechd/MarkedText.h"

#include <chrono>

namespace voices {
namespace {

// Joins one text's message at the link to the interface that polls it. The constructor marks the
// words and queues the text; Poll turns the events so far into a word and a mouth shape. NowMs
// reads the same steady clock that stamps the events, so the two times can be compared.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

DispatcherUtterance::DispatcherUtterance(const std::u16string& text, const VoiceChoice& voice)
    : message_(std::make_shared<DispatcherMessage>(
          std::make_shared<const MarkedText>(MarkWords(text)))) {
    // Set before Say, so that an early begin or end is not missed. The message calls this on
    // another thread; the queued call moves it to the thread of context_, where changed_ is read.
    message_->OnChange([this] {
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                if (changed_) {
                    changed_();
                }
            },
            Qt::QueuedConnection);
    });
    DispatcherLink::Instance().Say(message_, voice);
}

DispatcherUtterance::~DispatcherUtterance() {
    // Comes first, because the function given to the message holds `this`, and the message may
    // outlive the utterance.
    message_->OnChange(nullptr);
    Stop();
}

void DispatcherUtterance::OnChange(std::function<void()> changed) {
    changed_ = std::move(changed);
}

SpeechProgress DispatcherUtterance::Poll(std::int64_t) {
    // speech-dispatcher keeps its own time: its events are stamped by the steady clock.
    SpeechProgress progress;
    if (!stopped_) {
        progress = ProgressAt(message_->Text().words, message_->Events(), NowMs());
    }
    if (stopped_ || progress.finished) {
        progress = {};
        progress.finished = true;
        // An empty range at the end of the last word shown: after a word at 3 to 8, it is 8 to 8.
        progress.wordBegin = progress.wordEnd = lastWordEnd_;
        return progress;
    }
    if (progress.wordEnd > progress.wordBegin) {
        lastWordEnd_ = progress.wordEnd;
    }
    return progress;
}

void DispatcherUtterance::Stop() {
    // Cancel acts on the whole connection, so a message already over must not call it: it could
    // silence a later text.
    if (!stopped_ && !message_->Events().over) {
        DispatcherLink::Instance().Cancel();
    }
    stopped_ = true;
}

} // namespace voices
