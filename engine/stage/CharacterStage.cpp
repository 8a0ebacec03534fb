// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/CharacterStage.h"

#include "display/RestPose.h"

#include <utility>

namespace engine {

// Joins one character's display, voice and request queue, and turns what the user does into queue
// calls and events. The queue is built on the display, the voice and the source's model, so those
// are set up before it. Requests go in through Queue and Stop, and the display reports drags, menu
// choices and closing back to this object.
CharacterStage::CharacterStage(std::unique_ptr<FrameSource> source, const StageSettings& settings,
                               StageEvents& events, std::uint64_t owner, std::uint32_t seed)
    : source_(std::move(source)), events_(events), owner_(owner),
      voice_(settings.speaker, source_->Model().voice), display_(source_, settings.display, *this),
      queue_(source_->Model(), display_, voice_, events_, settings.clock, seed) {
    const auto [animation, frame] = RestPose(Model());
    if (animation) {
        display_.ShowFrame(*animation, frame);
    }
}

void CharacterStage::Queue(Job job) {
    queue_.Add(std::move(job));
}

void CharacterStage::Stop(const StageRequest& request) {
    queue_.Stop(request);
}

void CharacterStage::Tick() {
    queue_.Tick();
}

void CharacterStage::DragStarted(const Pointer& pointer) {
    // Kept so that DragEnded reports a move only when the character was dropped somewhere else.
    dragFrom_ = display_.Position();
    events_.DragStarted(pointer);
}

void CharacterStage::DragEnded(const Pointer& pointer) {
    // The rest counts afresh from the drop, so no idle animation follows at once.
    queue_.RestartRest();
    events_.DragEnded(pointer);
    if (display_.Position() != dragFrom_) {
        events_.Moved(display_.Position(), StageEvents::Cause::User);
    }
}

void CharacterStage::MenuChosen(const MenuChoice& choice) {
    switch (choice.kind) {
    case MenuChoice::Kind::Show:
        queue_.Show(StageEvents::Cause::User);
        return;
    case MenuChoice::Kind::Hide:
        // As the window manager's close: the user sees it done at once.
        queue_.Hide(StageEvents::Cause::User);
        return;
    case MenuChoice::Kind::Stop:
        queue_.StopAll();
        return;
    case MenuChoice::Kind::Mute:
        display_.SetMuted(choice.muted);
        if (choice.muted) {
            // The speech under way goes on silently from the words reached. Unmuting does not give
            // it its voice back; that applies from the next speech.
            queue_.SilenceSpeech();
        }
        return;
    case MenuChoice::Kind::Command:
        events_.CommandChosen(choice.command);
        return;
    }
}

void CharacterStage::CloseAsked() {
    // The user asked through the window manager and sees it done at once, whatever waits; the
    // next show brings the character back.
    queue_.Hide(StageEvents::Cause::WindowManager);
}

} // namespace engine
