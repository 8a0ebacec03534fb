// A zip archive read from memory or from an open file, its directory checked against the limits
// before anything is inflated. Every failure throws CharacterFileError with a message in Russian.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;
struct zip_source;
struct zip_error;

namespace charfile {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        std::uint64_t index = 0;
        std::int64_t size = 0;
    };

    // `bytes` must outlive the archive and stay unchanged.
    explicit ZipArchive(const QByteArray& bytes);
    // The first `size` bytes of an open file, whose descriptor the archive takes (and closes,
    // even when it throws); entries are read from the file when they are asked for.
    ZipArchive(int descriptor, std::int64_t size);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Null when there is no entry of that name.
    const Entry* Find(const std::string& name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    // The whole entry, at most `cap` bytes; more (or more than its directory says) is refused
    // while inflating.
    QByteArray Read(const Entry& entry, std::int64_t cap) const;
    // The first `count` bytes, or fewer when the entry is shorter.
    QByteArray ReadPrefix(const Entry& entry, int count) const;

private:
    void Open(zip_source* source, zip_error& error, bool startsLikeZip);
    void CheckDirectory();
    QByteArray ReadUpTo(const Entry& entry, std::int64_t count) const;

    zip* archive_ = nullptr;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace charfile
