// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded character at work: its frames, what it looks like on screen, its request queue and
// the one timer that wakes the queue at the next frame boundary. A frame that cannot be read
// (the file has changed since it was loaded, or is damaged) ends the animation that plays it,
// the frame before staying on show, and fails the request that plays it with the reader's
// message.
#pragma once

#include "display/CharacterDisplay.h"
#include "stage/Clock.h"
#include "stage/RequestQueue.h"
#include "voices/Speaker.h"

#include <QTimer>

namespace engine {

struct StageSettings {
    std::shared_ptr<Clock> clock;
    // None: speech is shown for as long as reading it takes.
    std::shared_ptr<voices::Speaker> speaker;
    DisplaySettings display;
};

class CharacterStage final {
public:
    // `owner` tells this character's requests from any other's.
    CharacterStage(std::unique_ptr<FrameSource> source, const StageSettings& settings,
                   std::uint64_t owner, std::uint32_t seed);
    ~CharacterStage();

    const charfile::CharacterModel& Model() const { return source_->Model(); }
    std::uint64_t Owner() const { return owner_; }
    const voices::Speaker* Speaker() const { return speaker_.get(); }
    const std::optional<GUID>& Mode() const { return mode_; }
    void SetMode(const GUID& mode) { mode_ = mode; }

    // Queues `job`, whose request the caller made with this stage's Owner().
    void Queue(Job job);
    std::size_t SpeechTextHeld() const { return queue_.SpeechTextHeld(); }
    void Stop(const StageRequest& request);
    // Runs everything due by the clock's now and sets the timer for what comes next.
    void Tick();

    const CharacterDisplay& Display() const { return display_; }
    CharacterDisplay& Display() { return display_; }

private:
    // After the queue has run: ends what cannot be drawn, then sets the timer.
    void Settle();
    void Schedule();
    std::unique_ptr<voices::Utterance> Speak(const std::u16string& text, std::int64_t nowMs);

    std::shared_ptr<FrameSource> source_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<voices::Speaker> speaker_;
    std::uint64_t owner_;
    std::optional<GUID> mode_;
    CharacterDisplay display_;
    QTimer timer_;
    // Last, so that it goes first: its requests end while everything it drives still exists.
    RequestQueue queue_;
};

} // namespace engine
