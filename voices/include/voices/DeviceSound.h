// SPDX-License-Identifier: GPL-3.0-or-later
// Frames' sounds on the sound server's default output (voices/SoundServer.h); with no server, or
// one that cannot take the sound's format, the channel stays silent.
#pragma once

#include "voices/SoundOutput.h"

#include <memory>

namespace voices {

std::unique_ptr<SoundChannel> NewDeviceSoundChannel();

} // namespace voices
