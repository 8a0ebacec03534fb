#include "ToolFiles.h"

#include "FolderTree.h"

#include "charfile/ShownText.h"

#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tools {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Why `status`, of the file at `path`, is not a regular file of at most `cap` bytes.
std::string Refusal(const std::string& path, const struct stat& status, std::int64_t cap) {
    if (!S_ISREG(status.st_mode)) {
        return Quoted(path) + " — это не обычный файл";
    }
    if (status.st_size > cap) {
        return "файл " + Quoted(path) + " больше " + std::to_string(cap) + " байт (предел)";
    }
    return {};
}

std::string Missing(const std::string& path) {
    return errno == ENOENT || errno == ENOTDIR
               ? "нет файла " + Quoted(path)
               : "файл " + Quoted(path) + " не открывается для чтения: " + std::strerror(errno);
}

} // namespace

Expected<std::int64_t> RegularFileSize(const std::string& path, std::int64_t cap) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        return Unexpected(Missing(path));
    }
    if (std::string refusal = Refusal(path, status, cap); !refusal.empty()) {
        return Unexpected(std::move(refusal));
    }
    return static_cast<std::int64_t>(status.st_size);
}

Expected<QByteArray> ReadWholeFile(const std::string& path, std::int64_t cap) {
    // Not blocking, so that a pipe in the file's place is refused rather than waited on.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status = {};
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
        return Unexpected(Missing(path));
    }
    if (std::string refusal = Refusal(path, status, cap); !refusal.empty()) {
        return Unexpected(std::move(refusal));
    }
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::read(file.Get(), bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Unexpected("файл " + Quoted(path) + " не читается: " + std::strerror(errno));
        }
        if (got == 0) {
            // Cut short while it was read.
            bytes.truncate(done);
            break;
        }
        done += got;
    }
    return bytes;
}

int Fail(const std::string& message) {
    // Names from a refused file reach the terminal: none may hide or turn the text around it.
    std::fprintf(stderr, "%s\n", charfile::Shown(message).c_str());
    return 1;
}

void Warn(const std::string& message) {
    Fail(message);
}

std::string AboutCharacterFile(const std::string& path) {
    return "Файл персонажа " +
           Quoted(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
}

} // namespace tools
