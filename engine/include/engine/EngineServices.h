// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine is given by whoever makes the Agent control: its clock, its voice, its frames'
// sound, where it finds characters, whether it makes windows, and how the user quits the host.
#pragma once

#include "expected/Expected.h"
#include "voices/SoundOutput.h"
#include "voices/Speaker.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Clock;
class FrameSource;

// Reads the character file at `path`, or says why it cannot, in the user's language.
using CharacterLoader =
    std::function<Expected<std::unique_ptr<FrameSource>>(const std::string& path)>;

// The user's folder ($XDG_DATA_HOME), the system's ($XDG_DATA_DIRS), then the one installed
// beside the program (../share); each ends in familiar/characters.
std::vector<std::string> DefaultCharacterFolders();

struct EngineServices {
    // None: the real clock.
    std::shared_ptr<Clock> clock;
    // None: speech is shown in the balloon for as long as reading it takes, and no speech mode
    // is accepted.
    std::shared_ptr<voices::Speaker> speaker;
    // None: frames' sounds are not heard.
    std::shared_ptr<voices::SoundOutput> sounds;
    // Where bare character names are looked for, in order.
    std::vector<std::string> characterFolders = DefaultCharacterFolders();
    // Seeds the random choices (branches, idles); none: the system's random device.
    std::optional<std::uint32_t> seed;
    // Characters get real windows; without, they animate unseen (measurements, tools).
    bool windows = true;
    // Where a character first stands; none: near the bottom right of the screen.
    std::optional<QPoint> firstPlace;
    // None: character files are read with CharacterFile.
    CharacterLoader loader;
    // Ends the host program as the user asks from a character's tray icon; none: its menu has no
    // Quit.
    std::function<void()> quit;
};

} // namespace engine
