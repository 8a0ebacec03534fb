// SPDX-License-Identifier: GPL-3.0-or-later
// What the voices module (libfamiliar-voices.so, opened by the program with dlopen) offers: the
// installed speech modes, the speaker and the sound output, through one object that lives as
// long as the process. Only these abstract classes and plain values cross; no COM object and
// no COM runtime state does, so the module's own copy of the runtime is never consulted.
#pragma once

#include "tts/TextToSpeech.h"
#include "voices/SoundOutput.h"
#include "voices/Speaker.h"

#include <memory>
#include <string>
#include <vector>

namespace voices {

// What the mode list was read from besides the module itself, so that a list kept from an
// earlier start can be checked against them without opening the module: each engine names its
// own, and the program stamps them without knowing whose they are.
struct ModeSources {
    // Environment variables whose values the list depends on.
    std::vector<std::string> environment;
    // Files and folders whose presence and status it depends on.
    std::vector<std::string> paths;
    // Folders every entry under which it depends on.
    std::vector<std::string> trees;

    void Add(const ModeSources& more) {
        environment.insert(environment.end(), more.environment.begin(), more.environment.end());
        paths.insert(paths.end(), more.paths.begin(), more.paths.end());
        trees.insert(trees.end(), more.trees.begin(), more.trees.end());
    }
};

class VoiceModule {
public:
    // Every installed mode's record, in the order the speech-mode list shows them. `whole`:
    // waits for engines whose voices take long to list (a server that must start, on a thread
    // of the caller's); else what every engine has at once.
    virtual std::vector<TTSMODEINFOA> ModeRecords(bool whole) = 0;
    // Once ModeRecords has been called.
    virtual ModeSources ListedFrom() = 0;
    // On the user-interface thread, as the engine then uses them.
    virtual std::unique_ptr<Speaker> NewSpeaker() = 0;
    virtual std::unique_ptr<SoundChannel> NewSoundChannel() = 0;

protected:
    ~VoiceModule() = default;
};

// The module's one exported function, looked up by this name.
inline constexpr char kVoiceModuleEntry[] = "familiar_voice_module";
using VoiceModuleEntry = VoiceModule* (*)();

} // namespace voices
