// Writes a character as a folder: character.json and its PNG images, in the character file's
// documented layout, ready to be packed.
#pragma once

#include "CharacterDesign.h"

#include <QString>

#include <string>

namespace characters {

// The manifest and every image, rendered on all processor cores; images that come out the
// same are stored once. False with `error` set when the folder cannot be written.
bool WriteCharacter(const CharacterDesign& character, const QString& folder, std::string& error);

} // namespace characters
