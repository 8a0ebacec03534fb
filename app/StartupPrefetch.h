// What start-up needs later and costs most, begun on threads of their own so that it overlaps
// the toolkit's set-up and the main window's: before the toolkit, the default character read
// and checked and fontconfig's configuration loaded; once the application object is made, the
// voices module opened and its voices listed (the C library holds its loader lock for the whole
// of a dlopen, and the toolkit opens its platform plugin while the application object is made).
// Each is then taken where it was taken before, in the same order, so nothing the user sees
// changes.
#pragma once

#include "VoiceModuleLoader.h"
#include "engine/EngineServices.h"

#include <memory>
#include <string>
#include <thread>

namespace engine {
class CharacterPrefetch;
}

class StartupPrefetch {
public:
    explicit StartupPrefetch(const std::string& characterKey);
    // Waits for whatever is still under way.
    ~StartupPrefetch();
    StartupPrefetch(const StartupPrefetch&) = delete;
    StartupPrefetch& operator=(const StartupPrefetch&) = delete;

    // Begins opening the voices module at `path`; once, after the application object is made.
    void OpenVoices(const std::string& path);

    // The engine's loader, which takes the default character as it was read ahead.
    engine::CharacterLoader CharacterLoader() const;
    // The voices module, opened or being opened.
    std::shared_ptr<const VoiceModuleLoader> Voices() const { return voices_; }

private:
    std::unique_ptr<engine::CharacterPrefetch> character_;
    std::thread fonts_;
    std::shared_ptr<VoiceModuleLoader> voices_ = std::make_shared<VoiceModuleLoader>();
    std::thread voicesOpening_;
};
