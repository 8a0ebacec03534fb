// A zip archive read from memory or from an open file: its directory read in one piece and
// checked against the limits, and every entry's local header against the directory, before
// anything is inflated. Entries are stored or deflated (zlib). Every failure throws
// CharacterFileError with a message in the user's language.
#pragma once

#include "ArchiveBytes.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace charfile {

class ZipArchive {
public:
    // The first bytes of a stored entry, kept from the read of its local header: enough for the
    // header of a PNG.
    static constexpr int kHeadBytes = 24;

    struct Entry {
        std::string name;
        // Uncompressed, and as stored; both cut down to just past the limits.
        std::int64_t size = 0;
        std::int64_t packedSize = 0;
        // Where its data starts, past its local header.
        std::int64_t dataOffset = 0;
        std::uint32_t crc = 0;
        bool deflated = false;
        int headLength = 0;
        std::array<char, kHeadBytes> head{};
    };

    // `bytes` must outlive the archive and stay unchanged.
    explicit ZipArchive(const QByteArray& bytes);
    // The first `size` bytes of an open file, whose descriptor the archive takes (and closes,
    // even when it throws); entries are read from the file when they are asked for.
    ZipArchive(int descriptor, std::int64_t size);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Null when there is no entry of that name.
    const Entry* Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    // The whole entry, at most `cap` bytes; more (or more than its directory says) is refused
    // while inflating, and a checksum that does not match is refused after.
    QByteArray Read(const Entry& entry, std::int64_t cap) const;
    // The first `count` bytes, or fewer when the entry is shorter.
    QByteArray ReadPrefix(const Entry& entry, int count) const;

private:
    void Open();
    QByteArray ReadUpTo(const Entry& entry, std::int64_t count) const;

    ArchiveBytes bytes_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace charfile
