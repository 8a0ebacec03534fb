// SPDX-License-Identifier: GPL-3.0-or-later
// The files the monkey picks in the open dialog: the shipped characters, a copy under a Cyrillic
// name, bare names, and broken files made in a folder of their own (truncated and bit-flipped
// copies, random bytes, an empty file, a folder, a device, a path that does not exist).
#pragma once

#include "Dice.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

class CharacterFileSet {
public:
    // `shipped` is the folder holding the built Genie.acs and Robot.acs.
    CharacterFileSet(const std::string& shipped, Dice& dice);

    const std::vector<std::string>& Good() const { return good_; }
    // Files no reader may accept.
    const std::vector<std::string>& Unreadable() const { return unreadable_; }
    // Copies with flipped bits: refused at once, or failing later where the damage lies.
    const std::vector<std::string>& Damaged() const { return damaged_; }
    const std::string& Genie() const { return good_.front(); }

    // A copy of Genie that is written over in place while it may be shown: with Genie again,
    // with the robot (as `cp Robot.acs` over it would), or cut to `size` bytes.
    const std::string& Changing() const { return changing_; }
    void WriteChanging(bool robot) const;
    void CutChanging(qint64 size) const;

private:
    std::string MakeFile(const std::string& name, const QByteArray& bytes);

    QTemporaryDir folder_;
    std::vector<std::string> good_;
    std::vector<std::string> unreadable_;
    std::vector<std::string> damaged_;
    std::string changing_;
    std::string genie_;
    std::string robot_;
};
