// SPDX-License-Identifier: GPL-3.0-or-later
// The frame source of a character file read from disk.
#pragma once

#include "expected/Expected.h"
#include "source/FrameSource.h"

namespace engine {

// The loader that reads character files with CharacterFile.
Expected<std::unique_ptr<FrameSource>> LoadCharacterFile(const std::string& path);

} // namespace engine
