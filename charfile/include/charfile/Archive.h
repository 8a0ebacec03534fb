// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a character file's container, checked against the limits but not read as a
// character: what a tool needs to take a file apart, even one whose manifest is broken.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <functional>
#include <string>

namespace charfile {

// Hands `visit` every entry in the archive's order, with its bytes; stops at the first failure,
// the archive's or the visitor's, and gives it back.
Expected<void> ForEachEntry(
    const QByteArray& archive,
    const std::function<Expected<void>(const std::string& name, const QByteArray& bytes)>& visit);

} // namespace charfile
