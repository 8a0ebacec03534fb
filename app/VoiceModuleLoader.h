// The voices module (libfamiliar-voices.so): the speech engines and the sound output, which the
// program does not link but opens with dlopen on a start-up thread, so that their libraries
// load beside the toolkit's set-up rather than before `main`. Whoever needs it waits for it
// there: the speech-mode list, the first Speak, the first frame sound.
#pragma once

#include "tts/TextToSpeech.h"

#include <future>
#include <string>
#include <vector>

namespace voices {
class VoiceModule;
}

class VoiceModuleLoader {
public:
    // Where an install keeps it, from the folder of the running program (never from the
    // current folder or the environment).
    static std::string BesideProgram();

    VoiceModuleLoader();
    VoiceModuleLoader(const VoiceModuleLoader&) = delete;
    VoiceModuleLoader& operator=(const VoiceModuleLoader&) = delete;

    // Opens the module at `path` and lists its modes, on the calling thread; once. A module that
    // cannot be opened is said on stderr, and the program goes on without speech.
    void Load(const std::string& path);

    // Each waits for Load. None: no module.
    voices::VoiceModule* Module() const;
    // The modes' records as the module listed them; none without a module.
    const std::vector<TTSMODEINFOA>& ModeRecords() const;

private:
    std::promise<void> loaded_;
    std::shared_future<void> ready_;
    voices::VoiceModule* module_ = nullptr;
    std::vector<TTSMODEINFOA> modes_;
};
