// SPDX-License-Identifier: GPL-3.0-or-later
// What the character engine needs to play its frames' sounds: a channel for each character, on
// which a new sound cuts off the one before.
#pragma once

#include <QByteArray>

#include <memory>

namespace voices {

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    // `pcm` is 16-bit PCM, its channels interleaved; with no output device nothing is heard.
    virtual void Play(const QByteArray& pcm, int sampleRate, int channels) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual std::unique_ptr<SoundChannel> NewChannel() = 0;
};

} // namespace voices
