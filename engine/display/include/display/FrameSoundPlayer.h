// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the sounds of frames on a channel of the sound output the engine was given; with none
// it stays silent. A new sound cuts off the one before.
#pragma once

#include "voices/SoundOutput.h"

#include <QByteArray>

#include <memory>

namespace engine {

class FrameSoundPlayer {
public:
    explicit FrameSoundPlayer(std::shared_ptr<voices::SoundOutput> output);

    // `wav` is a WAV file's bytes; anything that is not 16-bit PCM is passed over.
    void Play(const QByteArray& wav);
    // Cuts off the sound that plays, at once.
    void Silence();

private:
    std::shared_ptr<voices::SoundOutput> output_;
    // Made at the first sound after a silence; letting it go ends what it plays.
    std::unique_ptr<voices::SoundChannel> channel_;
};

} // namespace engine
