// Reads `character.json` into a model: types, ranges, unique names, and every link between
// animations and frames resolved. What the archive holds is checked elsewhere.
#pragma once

#include "charfile/CharacterModel.h"

#include <QByteArray>

namespace charfile {

// Throws CharacterFileError saying what is wrong, without the file's name.
CharacterModel ReadManifest(const QByteArray& json);

} // namespace charfile
