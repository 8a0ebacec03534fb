// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up needs later and costs most, begun on threads of their own so that it overlaps
// the toolkit's set-up and the main window's: before the toolkit, the default character read
// and checked and fontconfig's configuration loaded; once the application object is made, the
// voices listed, from the user's cache or from the voices module opened for it (the C library
// holds its loader lock for the whole of a dlopen, and the toolkit opens its platform plugin
// while the application object is made).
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

    // Begins listing the voices of the module at `path`, kept in `cache`; once, after the
    // application object is made (the locale is set then, and the records' texts are in it).
    void ListVoices(const std::string& path, ModeCacheFile cache);

    // The engine's loader, which takes the default character as it was read ahead.
    engine::CharacterLoader CharacterLoader() const;
    // The voices module, its modes listed or being listed.
    std::shared_ptr<const VoiceModuleLoader> Voices() const { return voices_; }

private:
    std::unique_ptr<engine::CharacterPrefetch> character_;
    std::thread fonts_;
    std::shared_ptr<VoiceModuleLoader> voices_;
    std::thread voicesListing_;
};
