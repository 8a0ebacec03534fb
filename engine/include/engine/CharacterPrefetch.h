// SPDX-License-Identifier: GPL-3.0-or-later
// A character file read ahead of its Load, on a thread of its own, so that the reading (the
// archive opened, the manifest parsed, every reference checked) overlaps whatever the caller
// does meanwhile: at start-up, the toolkit's set-up and the main window's.
#pragma once

#include "engine/EngineServices.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class CharacterPrefetch {
public:
    // Starts reading the file that a Load of `key` would read from `folders`.
    CharacterPrefetch(const std::string& key, const std::vector<std::string>& folders);
    // Waits for the read if it is still under way.
    ~CharacterPrefetch();
    CharacterPrefetch(const CharacterPrefetch&) = delete;
    CharacterPrefetch& operator=(const CharacterPrefetch&) = delete;

    // A loader that hands over what was read the first time it is asked for that file (waiting
    // for it if need be), and reads everything else as the engine would. A read that failed is
    // not handed over: the file is read again, so that the refusal is made where it is reported.
    CharacterLoader Loader() const;

private:
    struct Read;
    std::shared_ptr<Read> read_;
};

} // namespace engine
