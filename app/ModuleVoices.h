// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker and the sound output that the engine is given, standing for the voices module's
// until they are first used; then they wait for the module and pass everything on. Without a
// module speech is silent (the engine shows it for as long as reading takes) and frames' sounds
// are not heard.
#pragma once

#include "VoiceModuleLoader.h"
#include "voices/SoundOutput.h"
#include "voices/Speaker.h"

#include <memory>

std::shared_ptr<voices::Speaker> ModuleSpeaker(std::shared_ptr<const VoiceModuleLoader> loader);
std::shared_ptr<voices::SoundOutput> ModuleSounds(std::shared_ptr<const VoiceModuleLoader> loader);
