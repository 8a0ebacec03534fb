// SPDX-License-Identifier: GPL-3.0-or-later
// Where a value stands in a JSON text, for messages that name its line and column: found by
// one scan that follows a path of keys and indexes and skips everything else. The text must be
// one that JsonTree parsed, within the manifest's shape limits.
#pragma once

#include "ManifestPath.h"

#include <QByteArray>

namespace charfile {

struct TextPlace {
    int line = 1;
    int column = 1;
};

// The offset of the value at `path` or, with `atKey`, of the key that names it (of a key met
// more than once, the last, which is the one the parser keeps). Where the path leads past what
// the text holds, the offset of the deepest value on it that is there.
qsizetype OffsetOf(const QByteArray& json, const ManifestPath& path, bool atKey);
// The line and column of `offset`, both from 1; a column counts characters, not bytes.
TextPlace PlaceOf(const QByteArray& json, qsizetype offset);

} // namespace charfile
