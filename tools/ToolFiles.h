// Reading and writing whole files for acstool's commands, with messages in Russian.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace tools {

// At most `cap` bytes of the file; false with `error` set when it is missing, unreadable or
// larger.
bool ReadWholeFile(const QString& path, qint64 cap, QByteArray& bytes, std::string& error);
// Written whole or not at all.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, std::string& error);
// A failure as the command prints it, on the standard error stream. Returns exit code 1.
int Fail(const std::string& message);
// «Файл персонажа "Genie.acs"», naming the file by its name.
std::string AboutCharacterFile(const std::string& path);

} // namespace tools
