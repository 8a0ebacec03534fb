#include "ToolFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace tools {
namespace {

std::string Quoted(const QString& text) {
    std::string quoted = "\"";
    quoted += text.toStdString();
    quoted += '"';
    return quoted;
}

} // namespace

bool ReadWholeFile(const QString& path, qint64 cap, QByteArray& bytes, std::string& error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = "нет файла " + Quoted(path);
        return false;
    }
    if (info.size() > cap) {
        error = "файл " + Quoted(path) + " больше " + std::to_string(cap) + " байт (предел)";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "файл " + Quoted(path) + " не открывается для чтения";
        return false;
    }
    bytes = file.read(cap + 1);
    if (bytes.size() > cap) {
        error = "файл " + Quoted(path) + " больше " + std::to_string(cap) + " байт (предел)";
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, std::string& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "файл " + Quoted(path) + " не записывается: " + file.errorString().toStdString();
        return false;
    }
    return true;
}

int Fail(const std::string& message) {
    // Names from a refused file reach the terminal: no control character gets through.
    std::string printable = message;
    for (char& c : printable) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    std::fprintf(stderr, "%s\n", printable.c_str());
    return 1;
}

std::string AboutCharacterFile(const std::string& path) {
    return "Файл персонажа " + Quoted(QFileInfo(QString::fromStdString(path)).fileName());
}

} // namespace tools
