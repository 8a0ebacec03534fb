// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG decoded through libpng with the failure handed back: Qt's reader leaves libpng to print
// its errors on the standard error stream.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

namespace charfile {

// The image, premultiplied, or why it does not decode as a PNG of at most `maxSide` pixels a
// side, in our words.
Expected<QImage> DecodePng(const QByteArray& bytes, int maxSide);
// The image as PNG bytes, as characters are packed.
QByteArray EncodePng(const QImage& image);

} // namespace charfile
