// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonLocation.h"

namespace charfile {

// Turns a manifest path into a line and column in two steps: OffsetOf walks the parsed tree down
// to a byte offset, and PlaceOf counts through the text up to it. The walk stops at the first step
// that does not fit.
qsizetype OffsetOf(const JsonTree& tree, const ManifestPath& path, bool atKey) {
    using Kind = JsonTree::Kind;
    JsonTree::Node at = tree.Root();
    const std::vector<PathStep>& steps = path.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PathStep& step = steps[i];
        if (step.index >= 0) {
            if (tree.KindOf(at) != Kind::Array || step.index >= tree.Count(at)) {
                break;
            }
            at = tree.Element(at, step.index);
            continue;
        }
        const std::optional<int> member =
            tree.KindOf(at) == Kind::Object ? tree.Find(at, step.key) : std::nullopt;
        if (!member) {
            break;
        }
        // Only the last step may answer with its key; earlier ones must go on into the value.
        if (atKey && i + 1 == steps.size()) {
            return tree.Offset(tree.KeyNode(at, *member));
        }
        at = tree.Value(at, *member);
    }
    return tree.Offset(at);
}

TextPlace PlaceOf(const QByteArray& json, qsizetype offset) {
    TextPlace place;
    // A byte order mark takes no column.
    for (qsizetype i = json.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < offset && i < json.size();
         ++i) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (c == '\n') {
            ++place.line;
            // UTF-8 continuation bytes are skipped, so "é" (C3 A9) adds one column.
            place.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

} // namespace charfile
