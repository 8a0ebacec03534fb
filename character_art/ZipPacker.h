// Packs a folder into a character file (a zip archive), for when the character tool is not
// part of the build.
#pragma once

#include <QString>

#include <string>

namespace characters {

// Every file under `folder`, by its path relative to it; PNGs are stored, the rest deflated.
bool PackFolder(const QString& folder, const QString& archive, std::string& error);

} // namespace characters
