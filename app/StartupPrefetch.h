// What start-up needs later and costs most, begun on threads of their own before the toolkit
// is set up, so that it overlaps that set-up and the main window's: the default character read
// and checked, the speech engines' voices listed, and fontconfig's configuration loaded. Each
// is then taken where it was taken before, in the same order, so nothing the user sees changes.
#pragma once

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

    // The engine's loader, which takes the default character as it was read ahead.
    engine::CharacterLoader CharacterLoader() const;

private:
    std::unique_ptr<engine::CharacterPrefetch> character_;
    std::thread voicesAndFonts_;
};
