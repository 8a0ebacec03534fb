// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupPrefetch.h"

#include "engine/CharacterPrefetch.h"

#include <fontconfig/fontconfig.h>

StartupPrefetch::StartupPrefetch(const std::string& characterKey) {
    character_ = std::make_unique<engine::CharacterPrefetch>(characterKey,
                                                             engine::DefaultCharacterFolders());
    // Wanted by the main window's captions.
    fonts_ = std::thread([] { FcInit(); });
}

StartupPrefetch::~StartupPrefetch() {
    fonts_.join();
    if (voicesListing_.joinable()) {
        voicesListing_.join();
    }
}

void StartupPrefetch::ListVoices(const std::string& path, ModeCacheFile cache) {
    voices_ = std::make_shared<VoiceModuleLoader>(path, std::move(cache));
    // The speech-mode list, filled as the main window is made, waits for it if it is not ready.
    voicesListing_ = std::thread([voices = voices_] { voices->ListModes(); });
}

engine::CharacterLoader StartupPrefetch::CharacterLoader() const {
    return character_->Loader();
}
