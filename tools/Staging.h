// SPDX-License-Identifier: GPL-3.0-or-later
// Where acstool builds what it writes: a private folder made beside the output, in the folder
// that will hold it. The output is built there under its own name and put in place only when it
// is whole, so a failure (a full disk, a refused archive) leaves the place as it was. The
// staging folder goes, with whatever is left in it, when the staging does, or when acstool is
// told to end (EndingSignals.h). While it lives it is locked (flock); a staging folder beside
// the output that no living acstool locks was left by one killed outright, and goes too.
#pragma once

#include "FolderTree.h"

#include <memory>
#include <string>

namespace tools {

class Staging {
public:
    // A staging folder beside `output`, or why none can be made there.
    static Expected<std::unique_ptr<Staging>> Beside(const std::string& output);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // The output as it is built, under its own name in the staging folder, for writers that take
    // a path.
    const std::string& StagedPath() const { return stagedPath_; }

    // Whether a folder may be put in the output's place: where nothing is, or into a folder that
    // holds nothing, or anything only when `replace`. Never into a link or over a file.
    Expected<void> CheckFolderPlace(bool replace) const;
    // Makes the output in staging as a folder and opens it.
    Expected<Descriptor> MakeFolder() const;
    // Writes an entry into `folder`, the output made in staging or one inside it, whole before a
    // signal's removal of the staging folder begins, and none once it has: the removal never
    // races the writing.
    static Expected<void> WriteInto(int folder, const std::string& name, const QByteArray& bytes);
    // Puts the staged folder in place: it becomes the output where nothing was, or its content
    // moves into the folder there, replacing files only when `replace`.
    Expected<void> PlaceFolder(bool replace);
    // Puts the staged file in place, replacing a file (not a folder) there and keeping its
    // permissions.
    Expected<void> PlaceFile();

private:
    Staging(std::string output, std::string name, Descriptor parent, std::string stagingName,
            Descriptor staging);

    // The output as the user named it, and its last part.
    std::string output_;
    std::string name_;
    Descriptor parent_;
    std::string stagingName_;
    Descriptor staging_;
    std::string stagedPath_;
};

} // namespace tools
