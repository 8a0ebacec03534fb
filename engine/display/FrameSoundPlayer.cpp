// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/FrameSoundPlayer.h"

#include "charfile/WaveSound.h"

namespace engine {

FrameSoundPlayer::FrameSoundPlayer(const std::shared_ptr<voices::SoundOutput>& output)
    : channel_(output ? output->NewChannel() : nullptr) {}

void FrameSoundPlayer::Play(const QByteArray& wav) {
    if (!channel_) {
        return;
    }
    const std::optional<charfile::WaveSound> sound = charfile::ParseWave(wav);
    if (!sound || sound->pcm.isEmpty()) {
        return;
    }
    channel_->Play(sound->pcm, sound->sampleRate, sound->channels);
}

} // namespace engine
