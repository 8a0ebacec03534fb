// SPDX-License-Identifier: GPL-3.0-or-later
// A refusal of the manifest at a place in it, thrown by the reader and turned at its edge into a
// message that names the line, the column and the path of the value: "character.json:12:5:
// animations.Wave.frames[3].duration: must be …".
#pragma once

#include "Error.h"
#include "JsonTree.h"
#include "ManifestPath.h"
#include "charfile/Vocabulary.h"

#include <QByteArray>

namespace charfile {

class ManifestError : public CharacterFileError {
public:
    // `atKey`: the place is the key itself, not its value.
    ManifestError(ManifestPath path, const std::string& problem, bool atKey = false);

    const ManifestPath& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }
    bool AtKey() const { return atKey_; }

private:
    ManifestPath path_;
    std::string problem_;
    bool atKey_;
};

// How much of a manifest's JSON is read.
inline constexpr JsonLimits kManifestJson{limits::kManifestBytes, limits::kManifestDepth,
                                          limits::kManifestContainers};

// The refusal as a message about the manifest `json`, read into `tree`, named `manifestName`.
std::string Located(const QByteArray& json, const JsonTree& tree, const std::string& manifestName,
                    const ManifestError& error);
// The same about a manifest read before, whose tree is gone: it is read again.
std::string Located(const QByteArray& json, const std::string& manifestName,
                    const ManifestError& error);
// "character.json:3:7: problem", for a place given by its offset in `json`.
std::string LocatedAt(const QByteArray& json, const std::string& manifestName, qsizetype offset,
                      const std::string& problem);

} // namespace charfile
