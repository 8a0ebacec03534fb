#include "StartupPrefetch.h"

#include "engine/CharacterPrefetch.h"
#include "voices/VoiceCatalog.h"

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
    voicesAndFonts_ = std::thread([] {
        // The fonts are wanted first, by the main window's captions; the voices last, by the
        // speech-mode list, which then waits for this list if it is not ready yet.
        FcInit();
        voices::VoiceCatalog::Installed();
    });
}

StartupPrefetch::~StartupPrefetch() {
    voicesAndFonts_.join();
}

engine::CharacterLoader StartupPrefetch::CharacterLoader() const {
    return character_->Loader();
}
