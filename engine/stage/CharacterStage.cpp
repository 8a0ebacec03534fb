// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/CharacterStage.h"

#include "stage/RestPose.h"

#include <utility>

namespace engine {

CharacterStage::CharacterStage(std::unique_ptr<FrameSource> source, const StageSettings& settings,
                               std::uint64_t owner, std::uint32_t seed)
    : source_(std::move(source)), owner_(owner), voice_(settings.speaker, source_->Model().voice),
      display_(
          source_, settings.display, [this] { queue_.RestartRest(); },
          // A close from the window manager hides the character as a hide request would, so
          // that the next show brings it back; nobody waits on that request.
          [this] {
              Queue({.kind = Job::Kind::Hide, .request = std::make_shared<StageRequest>(owner_)});
          },
          [this] { queue_.FramesRead(); }),
      queue_(source_->Model(), display_, voice_, settings.clock, seed) {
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

} // namespace engine
