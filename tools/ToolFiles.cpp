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

Expected<QByteArray> ReadWholeFile(const QString& path, qint64 cap) {
    const QFileInfo info(path);
    const std::string tooLarge =
        "файл " + Quoted(path) + " больше " + std::to_string(cap) + " байт (предел)";
    if (!info.isFile()) {
        return Unexpected("нет файла " + Quoted(path));
    }
    if (info.size() > cap) {
        return Unexpected(tooLarge);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Unexpected("файл " + Quoted(path) + " не открывается для чтения");
    }
    QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap) {
        return Unexpected(tooLarge);
    }
    return bytes;
}

Expected<void> WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return Unexpected("файл " + Quoted(path) +
                          " не записывается: " + file.errorString().toStdString());
    }
    return {};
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
