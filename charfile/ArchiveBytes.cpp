// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace charfile {

// Gives bounded reads at any offset over either a caller's byte array or an owned file descriptor.
// memory_ decides the path: when set, bytes are copied or viewed in place, otherwise ReadAt loops
// over pread. Read and View build on ReadAt, so a short file shortens their results too.
ArchiveBytes::ArchiveBytes(const QByteArray& bytes)
    : memory_(bytes.constData()), size_(bytes.size()) {}

ArchiveBytes::ArchiveBytes(int descriptor, std::int64_t size)
    : descriptor_(descriptor), size_(size) {}

ArchiveBytes::~ArchiveBytes() {
    // Stays -1 for bytes held in memory, which leaves nothing to close.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::int64_t ArchiveBytes::ReadAt(char* out, std::int64_t length, std::int64_t at) const {
    if (at < 0 || at >= size_) {
        return 0;
    }
    // Subtracting from size_ avoids the overflow that at + length could reach. With size 100, a
    // read of 20 at 90 becomes 10.
    length = std::min(length, size_ - at);
    if (length <= 0) {
        return 0;
    }
    if (memory_ != nullptr) {
        std::memcpy(out, memory_ + at, static_cast<std::size_t>(length));
        return length;
    }
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(descriptor_, out + done, static_cast<std::size_t>(length - done), at + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file now ends here; what was read so far still counts.
        if (got <= 0) {
            break;
        }
        done += got;
    }
    return done;
}

QByteArray ArchiveBytes::Read(std::int64_t length, std::int64_t at) const {
    QByteArray bytes(static_cast<qsizetype>(std::max<std::int64_t>(length, 0)), Qt::Uninitialized);
    bytes.truncate(static_cast<qsizetype>(ReadAt(bytes.data(), bytes.size(), at)));
    return bytes;
}

std::string_view ArchiveBytes::View(std::int64_t length, std::int64_t at,
                                    std::vector<char>& buffer) const {
    if (at < 0 || at >= size_ || length <= 0) {
        return {};
    }
    length = std::min(length, size_ - at);
    if (memory_ != nullptr) {
        return {memory_ + at, static_cast<std::size_t>(length)};
    }
    // Only ever grows, so the view's length comes from ReadAt, not from the buffer.
    if (buffer.size() < static_cast<std::size_t>(length)) {
        buffer.resize(static_cast<std::size_t>(length));
    }
    return {buffer.data(), static_cast<std::size_t>(ReadAt(buffer.data(), length, at))};
}

} // namespace charfile
