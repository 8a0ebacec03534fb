// Reads `character.json` into a model: types, ranges, unique names, and every link between
// animations and frames resolved. What the archive holds is checked elsewhere.
#pragma once

#include "charfile/CharacterModel.h"
#include "expected/Expected.h"

#include <QByteArray>

namespace charfile {

// The model, or what is wrong with the manifest (without the file's name).
Expected<CharacterModel> ReadManifest(const QByteArray& json);

} // namespace charfile
