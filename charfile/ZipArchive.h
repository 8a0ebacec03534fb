// SPDX-License-Identifier: GPL-3.0-or-later
// A zip archive read from memory or from an open file: its directory read in one piece and
// checked against the limits, and every entry's local header against the directory (at once, or
// when asked, so that the caller can do other work meanwhile), before anything is inflated. Entries
// are stored or deflated (zlib). Every failure throws CharacterFileError with a message in the
// user's language.
#pragma once

#include "ArchiveBytes.h"
#include "NameIndex.h"
#include "ZipRecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace charfile {

class ZipArchive {
public:
    // The first bytes of a stored entry, kept from the read of its local header: enough for the
    // header of a PNG.
    static constexpr int kHeadBytes = 24;

    struct Entry {
        // Kept by the archive for as long as it lives.
        std::string_view name;
        // Uncompressed, and as stored; both cut down to just past the limits.
        std::int64_t size = 0;
        std::int64_t packedSize = 0;
        // Where its data starts, past its local header.
        std::int64_t dataOffset = 0;
        std::uint32_t crc = 0;
        bool deflated = false;
        bool headerChecked = false;
        int headLength = 0;
        std::array<char, kHeadBytes> head{};
    };

    // Whether the local headers are checked as the archive opens, or by CheckHeaders later.
    enum class Headers { AtOnce, Later };

    // `bytes` must outlive the archive and stay unchanged.
    explicit ZipArchive(const QByteArray& bytes, Headers headers = Headers::AtOnce);
    // The first `size` bytes of an open file, whose descriptor the archive takes (and closes,
    // even when it throws); entries are read from the file when they are asked for.
    ZipArchive(int descriptor, std::int64_t size, Headers headers = Headers::AtOnce);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Null when there is no entry of that name.
    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    // Checks the local header of `entry` alone, so that it can be read before the others are
    // checked. Every failure of a header gives the same message.
    void CheckHeader(const Entry& entry);
    // Checks every local header not checked yet, reading neighbours in one piece, and that no
    // two entries share bytes. May run on another thread while entries already checked are read.
    void CheckHeaders();

    // An entry whose header is checked: the whole entry, at most `cap` bytes; more (or more than
    // its directory says) is refused while inflating, and a checksum that does not match is refused
    // after.
    QByteArray Read(const Entry& entry, std::int64_t cap) const;
    // The first `count` bytes, or fewer when the entry is shorter: seen where they were kept
    // with the header, else read into `storage`.
    QByteArrayView Prefix(const Entry& entry, int count, QByteArray& storage) const;

private:
    void Open(Headers headers);
    QByteArray ReadUpTo(const Entry& entry, std::int64_t count) const;

    ArchiveBytes bytes_;
    // The directory as read, each record beside its entry, until every header is checked; the
    // records' names are seen in `directory_` when it is read from a file.
    std::vector<char> directory_;
    std::vector<zip::Central> centrals_;
    std::int64_t directoryOffset_ = 0;
    // Every entry's name, one after another.
    std::unique_ptr<char[]> names_;
    std::vector<Entry> entries_;
    NameIndex byName_;
};

} // namespace charfile
