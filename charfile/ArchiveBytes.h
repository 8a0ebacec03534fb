// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of an archive: held in memory, or the first `size` bytes of an open file, read with
// pread where they are asked for, so that opening one reads its directory and its entries'
// headers (with what lies between headers close together), not the whole file, and a file cut
// short after it was opened gives short reads, never a fault.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string_view>
#include <vector>

namespace charfile {

class ArchiveBytes {
public:
    // `bytes` must outlive this and stay unchanged.
    explicit ArchiveBytes(const QByteArray& bytes);
    // Takes `descriptor` and closes it.
    ArchiveBytes(int descriptor, std::int64_t size);
    ~ArchiveBytes();
    ArchiveBytes(const ArchiveBytes&) = delete;
    ArchiveBytes& operator=(const ArchiveBytes&) = delete;

    std::int64_t Size() const { return size_; }
    // Up to `length` bytes from `at` into `out`: fewer past the end, or where the file has
    // since been cut short or fails to read.
    std::int64_t ReadAt(char* out, std::int64_t length, std::int64_t at) const;
    // The same, as bytes of their own.
    QByteArray Read(std::int64_t length, std::int64_t at) const;
    // The same, seen where they are held in memory, else read into `buffer`, which is grown as
    // needed and kept from one call to the next; the view lasts as long as both.
    std::string_view View(std::int64_t length, std::int64_t at, std::vector<char>& buffer) const;

private:
    const char* memory_ = nullptr;
    int descriptor_ = -1;
    std::int64_t size_ = 0;
};

} // namespace charfile
