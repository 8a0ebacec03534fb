// SPDX-License-Identifier: GPL-3.0-or-later
// Where a value stands in a JSON text, for messages that name its line and column: the place
// the tree keeps for each value, found by following a path of keys and indexes through it.
#pragma once

#include "JsonTree.h"
#include "ManifestPath.h"

#include <QByteArray>

namespace charfile {

struct TextPlace {
    int line = 1;
    int column = 1;
};

// The offset of the value at `path` in the text `tree` was parsed from or, with `atKey`, of the
// key that names it (of a key met more than once, the last, which is the one read). Where the
// path leads past what the tree holds, the offset of the deepest value on it that is there.
qsizetype OffsetOf(const JsonTree& tree, const ManifestPath& path, bool atKey);
// The line and column of `offset`, both from 1; a column counts characters, not bytes.
TextPlace PlaceOf(const QByteArray& json, qsizetype offset);

} // namespace charfile
