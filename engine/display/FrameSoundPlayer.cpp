// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/FrameSoundPlayer.h"

#include "charfile/WaveSound.h"

#include <utility>

namespace engine {

// The channel is asked of output_, as the parameter has been moved from by then.
FrameSoundPlayer::FrameSoundPlayer(std::shared_ptr<voices::SoundOutput> output)
    : output_(std::move(output)), channel_(output_ ? output_->NewChannel() : nullptr) {}

void FrameSoundPlayer::Play(const QByteArray& wav) {
    if (!output_) {
        return;
    }
    const std::optional<charfile::WaveSound> sound = charfile::ParseWave(wav);
    if (!sound || sound->pcm.isEmpty()) {
        return;
    }
    // There is no channel after Silence(), or if none could be had earlier, so each sound tries
    // again.
    if (!channel_) {
        channel_ = output_->NewChannel();
    }
    if (channel_) {
        channel_->Play(sound->pcm, sound->sampleRate, sound->channels);
    }
}

// Keeps output_, from which the next Play gets a new channel.
void FrameSoundPlayer::Silence() {
    channel_.reset();
}

} // namespace engine
