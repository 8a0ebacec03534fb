#include "StartupPrefetch.h"

#include "engine/CharacterPrefetch.h"
#include "voices/VoiceCatalog.h"

#include <fontconfig/fontconfig.h>

StartupPrefetch::StartupPrefetch(const std::string& characterKey)
    : character_(std::make_unique<engine::CharacterPrefetch>(characterKey,
                                                             engine::DefaultCharacterFolders())),
      voicesAndFonts_([] {
          // The fonts are wanted first, by the main window's captions; the voices last, by the
          // speech-mode list, which then waits for this list if it is not ready yet.
          FcInit();
          voices::VoiceCatalog::Installed();
      }) {}

StartupPrefetch::~StartupPrefetch() {
    voicesAndFonts_.join();
}

engine::CharacterLoader StartupPrefetch::CharacterLoader() const {
    return character_->Loader();
}
