// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded character at work: its frames, its voice, what it looks like on screen, and its
// request queue; it hears what happens to the character on screen and tells its owner. A frame that
// cannot be read (the file has changed since it was loaded, or is damaged) ends the animation that
// plays it, the frame before staying on show, and fails the request that plays it with the reader's
// message.
#pragma once

#include "display/CharacterDisplay.h"
#include "stage/CharacterVoice.h"
#include "stage/Clock.h"
#include "stage/RequestQueue.h"
#include "stage/StageEvents.h"
#include "voices/Speaker.h"

namespace engine {

struct StageSettings {
    std::shared_ptr<Clock> clock;
    // None: speech is shown for as long as reading it takes.
    std::shared_ptr<voices::Speaker> speaker;
    DisplaySettings display;
};

class CharacterStage final : private DisplayEvents {
public:
    // `owner` tells this character's requests from any other's; `events` hears what happens
    // for as long as the stage lives.
    CharacterStage(std::unique_ptr<FrameSource> source, const StageSettings& settings,
                   StageEvents& events, std::uint64_t owner, std::uint32_t seed);

    const charfile::CharacterModel& Model() const { return source_->Model(); }
    std::uint64_t Owner() const { return owner_; }
    const CharacterVoice& Voice() const { return voice_; }
    CharacterVoice& Voice() { return voice_; }

    // Queues `job`, whose request the caller made with this stage's Owner().
    void Queue(Job job);
    std::size_t SpeechTextHeld() const { return queue_.SpeechTextHeld(); }
    void Stop(const StageRequest& request);
    // Runs everything due by the clock's now.
    void Tick();

    QPoint Position() const { return display_.Position(); }
    bool Visible() const { return display_.Visible(); }
    // No image asked for is still being read.
    bool FramesSettled() const { return display_.Loader().Settled(); }
    // The commands of the character's own menu.
    CharacterMenu& Menu() { return display_.Menu(); }
    const CharacterDisplay& Display() const { return display_; }
    CharacterDisplay& Display() { return display_; }

private:
    void Clicked(const Pointer& pointer) override { events_.Clicked(pointer); }
    void DoubleClicked(const Pointer& pointer) override { events_.DoubleClicked(pointer); }
    void DragStarted(const Pointer& pointer) override;
    void DragEnded(const Pointer& pointer) override;
    void CloseAsked() override;
    void MenuChosen(const MenuChoice& choice) override;
    void BalloonShown() override { events_.BalloonShown(); }
    void BalloonHidden() override { events_.BalloonHidden(); }
    void FramesRead() override { queue_.FramesRead(); }

    std::shared_ptr<FrameSource> source_;
    StageEvents& events_;
    std::uint64_t owner_;
    // Where a drag began.
    QPoint dragFrom_;
    CharacterVoice voice_;
    CharacterDisplay display_;
    // Last, so that it goes first: its requests end while everything it drives still exists.
    RequestQueue queue_;
};

} // namespace engine
