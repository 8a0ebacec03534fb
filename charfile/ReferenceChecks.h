// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of what the manifest names against what the archive holds.
#pragma once

#include "ZipArchive.h"
#include "charfile/CharacterModel.h"

#include <QByteArrayView>
#include <QSize>

#include <optional>

namespace charfile {

// Throws ManifestError, at the key that names it, when a named image or sound is missing, of the
// wrong kind, or an image is larger than the limit (read from its header; nothing is decoded).
void CheckReferences(const CharacterModel& model, const ZipArchive& archive);

// The size a PNG's header gives, or none when `bytes` do not start like a PNG.
std::optional<QSize> PngHeaderSize(QByteArrayView bytes);

} // namespace charfile
