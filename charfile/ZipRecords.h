// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a zip archive's layout, read from bytes that must hold them whole: the end of
// the directory (with its zip64 form), the directory's entries and the entries' local headers.
// Nothing here trusts a size; what a record says is checked by ZipArchive.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace charfile::zip {

constexpr std::int64_t kEndBytes = 22;
constexpr std::int64_t kLocatorBytes = 20;
constexpr std::int64_t kEnd64Bytes = 56;
constexpr std::int64_t kLargestComment = 0xFFFF;
constexpr std::int64_t kCentralBytes = 46;
constexpr std::int64_t kLocalBytes = 30;

// A value of 32 or 16 bits saturated: the zip64 record or extra field holds the value.
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFFu;
constexpr std::uint16_t kSaturated16 = 0xFFFFu;

constexpr std::uint16_t kEncrypted = 1u << 0;
constexpr std::uint16_t kDataDescriptor = 1u << 3;
constexpr std::uint16_t kUtf8 = 1u << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

struct DirectoryEnd {
    std::uint32_t disk = 0;
    std::uint32_t directoryDisk = 0;
    std::uint64_t entriesHere = 0;
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::uint16_t commentLength = 0;
};

// The end record at `data`, which holds at least kEndBytes; none without its signature.
std::optional<DirectoryEnd> ReadEnd(const char* data);
// The zip64 locator at `data` (kLocatorBytes): the offset of the zip64 end record, which must
// be on the first disk; none without its signature.
struct Locator {
    std::uint64_t recordOffset = 0;
    std::uint32_t disk = 0;
};
std::optional<Locator> ReadLocator(const char* data);
// The zip64 end record at `data` (kEnd64Bytes, its fixed fields), laid over `end`'s fields; false
// unless its size field says it is `length` bytes long, reaching the locator.
bool ReadEnd64(const char* data, std::int64_t length, DirectoryEnd& end);

struct Central {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localOffset = 0;
    std::uint32_t disk = 0;
    // Seen in the bytes the record was read from.
    std::string_view name;
    std::string_view extra;
    std::string_view comment;
    // The whole record, with its name, extra field and comment.
    std::int64_t length = 0;
};

// The directory entry at `data`, of `available` bytes, which must outlive it; none when it is not
// one or does not fit, when its extra field is not whole blocks, or when its zip64 extra field
// does not hold exactly the values of its saturated fields.
std::optional<Central> ReadCentral(const char* data, std::int64_t available);

struct Local {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
};

// The fixed part of a local header at `data` (kLocalBytes); none without its signature.
std::optional<Local> ReadLocal(const char* data);
// Sizes a local header saturates, taken from its zip64 extra field `extra`, which holds both
// sizes, or only the uncompressed one when that alone is saturated; false when it does not.
bool ReadLocalSizes64(const char* extra, std::int64_t length, Local& local);

// Whether `extra` is whole blocks, each an id, a length and that many bytes, as libzip and most
// readers require; up to three zero bytes may follow them, the padding Android's zipalign leaves.
bool WholeBlocks(std::string_view extra);
// Whether an Info-ZIP Unicode path field in `extra`, which readers take in place of a name it
// was made for (its checksum is the name's), gives `name` no other spelling.
bool NoOtherSpelling(std::string_view extra, std::string_view name);
// Whether `text`, marked as UTF-8, is what readers take for UTF-8: printable ASCII, tabs and line
// breaks, and byte sequences of UTF-8's shape.
bool MarkedUtf8(std::string_view text);

// Whether a local header agrees with its directory entry, as a lenient reader still requires:
// the same method, time and name, and the same checksum and sizes, which a header followed by a
// data descriptor may give as zero instead. The version needed may differ: Info-ZIP's zip -fz
// gives a folder's local header 4.5 and its directory record 1.0.
bool Agree(const Central& central, const Local& local, const char* localName);

} // namespace charfile::zip
