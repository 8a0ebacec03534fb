// SPDX-License-Identifier: GPL-3.0-or-later
// The voices module (libfamiliar-voices.so): the speech engines and the sound output, which the
// program does not link but opens with dlopen. Its modes are listed on a start-up thread: from
// the list kept in the user's cache when what it was made from has not changed, and then the
// module is opened only when the first Speak or frame sound wants it; else from the module,
// opened there, so that its libraries load beside the toolkit's set-up rather than before
// `main`. Whoever needs it waits for it: the speech-mode list, the first Speak, the first frame
// sound.
#pragma once

#include "ModeCacheFile.h"
#include "tts/TextToSpeech.h"

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voices {
class VoiceModule;
}

class VoiceModuleLoader {
public:
    // Where an install keeps it, from the folder of the running program (never from the
    // current folder or the environment).
    static std::string BesideProgram();

    VoiceModuleLoader(std::string path, ModeCacheFile cache);
    // Waits for an opening ahead and a check of the kept list that are still under way.
    ~VoiceModuleLoader();
    VoiceModuleLoader(const VoiceModuleLoader&) = delete;
    VoiceModuleLoader& operator=(const VoiceModuleLoader&) = delete;

    // Lists the modes, on the calling thread; once. A module that cannot be opened is said on
    // stderr, and the program goes on without speech. A list made by the module is what its
    // engines have at once.
    void ListModes();

    // Waits for ListModes, then opens the module if it is not yet. None: no module. The first
    // time, the module's whole list (a server's voices too) is compared with the list shown on
    // a thread of its own and the cache rewritten if they differ, or, when the list came from
    // the cache and the module does not open, the cache is removed; the list on screen stays
    // until the next start.
    voices::VoiceModule* Module() const;
    // Begins Module() on a thread of its own, once, so that the first Speak finds the module
    // open rather than opening it on the user-interface thread.
    void OpenAhead() const;
    // Waits for ListModes. The modes' records as the module listed them; none without a module.
    const std::vector<TTSMODEINFOA>& ModeRecords() const;
    // Whether the module has been opened so far.
    bool Opened() const;

private:
    void Open() const;
    void Keep(voices::VoiceModule& module, const std::vector<TTSMODEINFOA>& shown) const;

    const std::string path_;
    const ModeCacheFile cache_;
    std::promise<void> listed_;
    std::shared_future<void> ready_;
    std::vector<TTSMODEINFOA> modes_;
    bool fromCache_ = false;
    mutable std::once_flag opening_;
    mutable std::atomic<voices::VoiceModule*> module_ = nullptr;
    mutable std::atomic<bool> opened_ = false;
    mutable std::once_flag checkingOnce_;
    mutable std::thread checking_;
    mutable std::once_flag openingAhead_;
    mutable std::thread ahead_;
};
