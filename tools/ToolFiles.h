// SPDX-License-Identifier: GPL-3.0-or-later
// Reading whole files for acstool's commands, and how its failures and warnings are printed.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace tools {

// The size of the regular file at `path`, or why it is missing, not a regular file, or larger
// than `cap`. Nothing is read.
Expected<std::int64_t> RegularFileSize(const std::string& path, std::int64_t cap);
// The bytes of the regular file at `path`, at most `cap` of them; fails as RegularFileSize does,
// and when it cannot be read. A pipe or device in its place is refused, not waited on.
Expected<QByteArray> ReadWholeFile(const std::string& path, std::int64_t cap);
// A failure as the command prints it, on the standard error stream, with every character that
// would not show written out. Returns exit code 1.
int Fail(const std::string& message);
// A warning, printed as a failure is, that fails nothing.
void Warn(const std::string& message);
// `The character file "Genie.acs"`, naming the file by its name, in the user's language.
std::string AboutCharacterFile(const std::string& path);

} // namespace tools
