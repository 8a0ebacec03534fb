// The frame source of a character file read from disk.
#pragma once

#include "display/FrameSource.h"

namespace engine {

// The loader that reads character files with CharacterFile.
std::unique_ptr<FrameSource> LoadCharacterFile(const std::string& path, std::string& error);

} // namespace engine
