// SPDX-License-Identifier: GPL-3.0-or-later
// A text that speech-dispatcher speaks through its own output: it waits until the server says
// that speech began, then shows words and the mouth by the marks reached or by time.
#pragma once

#include "DispatcherLink.h"
#include "voices/Speaker.h"

#include <QObject>

#include <memory>

namespace voices {

class DispatcherUtterance final : public Utterance {
public:
    DispatcherUtterance(const std::u16string& text, const VoiceChoice& voice);
    ~DispatcherUtterance() override;

    SpeechProgress Poll(std::int64_t nowMs) override;
    void Stop() override;
    void OnChange(std::function<void()> changed) override;

private:
    std::shared_ptr<DispatcherMessage> message_;
    std::function<void()> changed_;
    bool stopped_ = false;
    std::size_t lastWordEnd_ = 0;
    // The link's calls are queued here, and dropped with it.
    QObject context_;
};

} // namespace voices
