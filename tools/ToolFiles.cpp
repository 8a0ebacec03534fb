// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolFiles.h"

#include "FolderTree.h"
#include "MessageParts.h"

#include "charfile/ShownText.h"
#include "translation/Tr.h"

#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Why `status`, of the file at `path`, is not a regular file of at most `cap` bytes.
std::string Refusal(const std::string& path, const struct stat& status, std::int64_t cap) {
    if (!S_ISREG(status.st_mode)) {
        return Filled(Tr("acstool", "%1 is not a regular file"), Quoted(path));
    }
    if (status.st_size > cap) {
        return Filled(Tr("acstool", "the file %1 is larger than %2 bytes (the limit)"),
                      Quoted(path), cap);
    }
    return {};
}

std::string Missing(const std::string& path) {
    return errno == ENOENT || errno == ENOTDIR
               ? Filled(Tr("acstool", "there is no file %1"), Quoted(path))
               : Filled(Tr("acstool", "the file %1 cannot be opened for reading: %2"), Quoted(path),
                        SystemError());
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
            return Unexpected(Filled(Tr("acstool", "the file %1 cannot be read: %2"), Quoted(path),
                                     SystemError()));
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
    return Filled(Tr("acstool", "The character file %1"),
                  Quoted(QFileInfo(QString::fromStdString(path)).fileName().toStdString()));
}

} // namespace tools
