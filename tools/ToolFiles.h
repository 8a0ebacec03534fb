// Reading and writing whole files for acstool's commands, with messages in Russian.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace tools {

// The file's bytes, at most `cap` of them; fails when it is missing, unreadable or larger.
Expected<QByteArray> ReadWholeFile(const QString& path, qint64 cap);
// Written whole or not at all.
Expected<void> WriteWholeFile(const QString& path, const QByteArray& bytes);
// A failure as the command prints it, on the standard error stream. Returns exit code 1.
int Fail(const std::string& message);
// «Файл персонажа "Genie.acs"», naming the file by its name.
std::string AboutCharacterFile(const std::string& path);

} // namespace tools
