// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestError.h"

#include "JsonLocation.h"

namespace charfile {
namespace {

// Words a refusal of the manifest, first with its path alone and then, once the JSON is at hand,
// with file name, line and column. The error keeps its path beside the text, so that Located can
// look up the offset in the tree later.
std::string Unlocated(const ManifestPath& path, const std::string& problem) {
    return path.Empty() ? problem : path.Shown() + ": " + problem;
}

} // namespace

// The base is built before `path_`, so `path` is read here before it is moved from.
ManifestError::ManifestError(ManifestPath path, const std::string& problem, bool atKey)
    : CharacterFileError(Unlocated(path, problem)), path_(std::move(path)), problem_(problem),
      atKey_(atKey) {}

std::string LocatedAt(const QByteArray& json, const std::string& manifestName, qsizetype offset,
                      const std::string& problem) {
    const TextPlace place = PlaceOf(json, offset);
    return manifestName + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
           ": " + problem;
}

std::string Located(const QByteArray& json, const JsonTree& tree, const std::string& manifestName,
                    const ManifestError& error) {
    return LocatedAt(json, manifestName, OffsetOf(tree, error.Path(), error.AtKey()), error.what());
}

std::string Located(const QByteArray& json, const std::string& manifestName,
                    const ManifestError& error) {
    // The result is used unchecked: `json` must have parsed under these same limits before.
    return Located(json, *JsonTree::Parse(json, kManifestJson), manifestName, error);
}

} // namespace charfile
