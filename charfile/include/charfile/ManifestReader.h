// SPDX-License-Identifier: GPL-3.0-or-later
// Reads `character.json` into a model: types, ranges, unique names, and every link between
// animations and frames resolved. What the archive holds is checked elsewhere.
#pragma once

#include "charfile/CharacterModel.h"
#include "expected/Expected.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace charfile {

// The model, or what is wrong with the manifest: "character.json:12:5:
// animations.Wave.frames[3].duration: must be …", the manifest named `manifestName`. The keys
// this version of the format does not know are ignored, and told of in `warnings`, each with
// its place and the known key nearest in spelling.
Expected<CharacterModel> ReadManifest(const QByteArray& json,
                                      const std::string& manifestName = "character.json",
                                      std::vector<std::string>* warnings = nullptr);

} // namespace charfile
