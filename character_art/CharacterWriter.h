// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a character as a folder: character.json and its PNG images, in the character file's
// documented layout, ready to be packed.
#pragma once

#include "CharacterDesign.h"
#include "expected/Expected.h"

#include <QString>

#include <string>

namespace characters {

// The manifest and every image, rendered on all processor cores; images that come out the
// same are stored once, and a frame is a layer over an earlier picture where that gives it back
// exactly in fewer bytes (Layering). Fails when the folder cannot be written.
Expected<void> WriteCharacter(const CharacterDesign& character, const QString& folder);

} // namespace characters
