// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/CharacterStage.h"

#include "stage/ReadingUtterance.h"
#include "stage/RestPose.h"

#include <algorithm>
#include <utility>

namespace engine {

CharacterStage::CharacterStage(std::unique_ptr<FrameSource> source, const StageSettings& settings,
                               std::uint64_t owner, std::uint32_t seed)
    : source_(std::move(source)), clock_(settings.clock), speaker_(settings.speaker), owner_(owner),
      display_(
          source_, settings.display,
          [this] {
              queue_.RestartRest(clock_->NowMs());
              Schedule();
          },
          // A close from the window manager hides the character as a hide request would, so
          // that the next show brings it back; nobody waits on that request.
          [this] {
              Queue({.kind = Job::Kind::Hide, .request = std::make_shared<StageRequest>(owner_)});
          },
          [this] { Settle(); }),
      queue_(
          source_->Model(), display_, seed,
          [this](const std::u16string& text, std::int64_t nowMs) { return Speak(text, nowMs); },
          clock_->NowMs()) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    const auto [animation, frame] = RestPose(Model());
    if (animation) {
        display_.ShowFrame(*animation, frame);
    }
}

CharacterStage::~CharacterStage() {
    timer_.stop();
    queue_.Clear();
}

void CharacterStage::Queue(Job job) {
    queue_.Add(std::move(job), clock_->NowMs());
    Settle();
}

void CharacterStage::Stop(const StageRequest& request) {
    queue_.Stop(request, clock_->NowMs());
    Settle();
}

void CharacterStage::Tick() {
    queue_.Tick(clock_->NowMs());
    Settle();
}

void CharacterStage::Settle() {
    while (std::optional<std::string> unreadable = display_.TakeUnreadable()) {
        queue_.EndAnimation(std::move(*unreadable), clock_->NowMs());
    }
    Schedule();
}

void CharacterStage::Schedule() {
    const std::optional<std::int64_t> wake = queue_.NextWakeMs();
    if (!wake) {
        timer_.stop();
        return;
    }
    const std::int64_t delay = std::max<std::int64_t>(0, *wake - clock_->NowMs());
    timer_.start(static_cast<int>(std::min<std::int64_t>(delay, 24 * 3600 * 1000)));
}

std::unique_ptr<voices::Utterance> CharacterStage::Speak(const std::u16string& text,
                                                         std::int64_t nowMs) {
    if (speaker_) {
        if (auto utterance = speaker_->Speak(text, mode_, Model().voice, nowMs)) {
            // Called from the event loop, never from inside the queue's own work.
            utterance->OnChange([this] {
                queue_.SpeechChanged();
                Schedule();
            });
            return utterance;
        }
    }
    return std::make_unique<ReadingUtterance>(text, nowMs);
}

} // namespace engine
