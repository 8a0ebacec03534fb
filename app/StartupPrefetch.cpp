#include "StartupPrefetch.h"

#include "engine/CharacterPrefetch.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

StartupPrefetch::StartupPrefetch(const std::string& characterKey) {
    // The C library reads the local time zone again at every mktime unless TZ is set, and
    // libzip calls mktime for each entry of an archive it opens: two stats of /etc/localtime an
    // entry, a fifth of the character's read. The value names the zone the library reads when
    // TZ is unset, so nothing changes but that; set before any thread, as setenv must be.
    setenv("TZ", ":/etc/localtime", 0);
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
