// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipRecords.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace charfile::zip {
namespace {

// Signatures are compared after a little-endian read, so the low bytes 50 4b ("PK") come first in
// the file.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kLocatorSignature = 0x07064b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kUnicodePathExtra = 0x7075;
// The zip64 end record's size field counts what follows it.
constexpr std::int64_t kEnd64Lead = 12;

// Works at any alignment, which matters because records start at arbitrary bytes. It checks no
// length: the caller must have made sure that the bytes are there.
std::uint16_t U16(const char* at) {
    return qFromLittleEndian<std::uint16_t>(at);
}

std::uint32_t U32(const char* at) {
    return qFromLittleEndian<std::uint32_t>(at);
}

std::uint64_t U64(const char* at) {
    return qFromLittleEndian<std::uint64_t>(at);
}

// The first block of `id` among the blocks of `extra`, as where it starts and how long it is.
std::optional<std::pair<const char*, std::int64_t>>
FindBlock(const char* extra, std::int64_t length, std::uint16_t id) {
    std::int64_t at = 0;
    while (at + 4 <= length) {
        const std::uint16_t size = U16(extra + at + 2);
        // Tested before the id, so a block that runs past the end is not returned even when its id
        // matches. With a length of 20, a block at 0 may hold at most 16 bytes after its 4-byte
        // head.
        if (at + 4 + size > length) {
            return std::nullopt;
        }
        if (U16(extra + at) == id) {
            return std::pair{extra + at + 4, static_cast<std::int64_t>(size)};
        }
        at += 4 + size;
    }
    return std::nullopt;
}

std::optional<std::pair<const char*, std::int64_t>> Zip64Block(const char* extra,
                                                               std::int64_t length) {
    return FindBlock(extra, length, kZip64Extra);
}

// Reads the next 8-byte value of a zip64 block into `value`; false when the block is spent.
bool Next64(const std::pair<const char*, std::int64_t>& block, std::int64_t& at,
            std::uint64_t& value) {
    // A refused read leaves both `at` and `value` as they were.
    if (at + 8 > block.second) {
        return false;
    }
    value = U64(block.first + at);
    at += 8;
    return true;
}

} // namespace

// Reads 22 bytes, which the caller must provide. Saturated values are handed on as they stand, and
// whether the comment fits in the file is not looked at here.
std::optional<DirectoryEnd> ReadEnd(const char* data) {
    if (U32(data) != kEndSignature) {
        return std::nullopt;
    }
    DirectoryEnd end;
    end.disk = U16(data + 4);
    end.directoryDisk = U16(data + 6);
    end.entriesHere = U16(data + 8);
    end.entries = U16(data + 10);
    end.size = U32(data + 12);
    end.offset = U32(data + 16);
    end.commentLength = U16(data + 20);
    return end;
}

std::optional<Locator> ReadLocator(const char* data) {
    if (U32(data) != kLocatorSignature) {
        return std::nullopt;
    }
    return Locator{U64(data + 8), U32(data + 4)};
}

bool ReadEnd64(const char* data, std::int64_t length, DirectoryEnd& end) {
    // The length is tested first, so that nothing is read from a piece that is too short. The
    // record must fill `length` exactly: one of 56 bytes has to state 44. On failure `end` is
    // untouched; on success all but its comment length is replaced by the wider values.
    if (length < kEnd64Bytes || U32(data) != kEnd64Signature ||
        U64(data + 4) != static_cast<std::uint64_t>(length - kEnd64Lead)) {
        return false;
    }
    end.disk = U32(data + 16);
    end.directoryDisk = U32(data + 20);
    end.entriesHere = U64(data + 24);
    end.entries = U64(data + 32);
    end.size = U64(data + 40);
    end.offset = U64(data + 48);
    return true;
}

std::optional<Central> ReadCentral(const char* data, std::int64_t available) {
    if (available < kCentralBytes || U32(data) != kCentralSignature) {
        return std::nullopt;
    }
    const std::uint16_t nameLength = U16(data + 28);
    const std::uint16_t extraLength = U16(data + 30);
    const std::uint16_t commentLength = U16(data + 32);
    Central central;
    central.length = kCentralBytes + nameLength + extraLength + commentLength;
    // Must come before the views below are made, since they reach as far as the three lengths say.
    if (central.length > available) {
        return std::nullopt;
    }
    central.flags = U16(data + 8);
    central.method = U16(data + 10);
    central.time = U16(data + 12);
    central.date = U16(data + 14);
    central.crc = U32(data + 16);
    central.packedSize = U32(data + 20);
    central.size = U32(data + 24);
    central.disk = U16(data + 34);
    central.localOffset = U32(data + 42);
    // The name, extra field and comment are views into `data`, not copies, so they hold only as
    // long as the caller keeps that buffer.
    central.name = std::string_view(data + kCentralBytes, nameLength);
    central.extra = std::string_view(data + kCentralBytes + nameLength, extraLength);
    central.comment = std::string_view(central.extra.data() + extraLength, commentLength);
    // Done before the search for the zip64 block, so that a failed search there can only mean that
    // the block is absent.
    if (!WholeBlocks(central.extra)) {
        return std::nullopt;
    }
    // The disk number is read from the zip64 field only beside a saturated size or offset; alone,
    // saturated, it is the disk that the directory refuses.
    const bool wide = central.size == kSaturated32 || central.packedSize == kSaturated32 ||
                      central.localOffset == kSaturated32;
    if (wide) {
        const auto block = Zip64Block(central.extra.data(), extraLength);
        if (!block) {
            return std::nullopt;
        }
        std::int64_t at = 0;
        // The block holds values only for saturated fields, in this fixed order. With `size` and
        // `localOffset` saturated and `packedSize` 500, the first 8 bytes go to `size` and the
        // next 8 to `localOffset`.
        for (std::uint64_t* field : {&central.size, &central.packedSize, &central.localOffset}) {
            if (*field == kSaturated32 && !Next64(*block, at, *field)) {
                return std::nullopt;
            }
        }
        if (central.disk == kSaturated16) {
            if (at + 4 > block->second) {
                return std::nullopt;
            }
            central.disk = U32(block->first + at);
            at += 4;
        }
        // The block must be used up exactly: if only `size` is saturated, a 16-byte block leaves
        // `at` at 8 and the record is refused.
        if (at != block->second) {
            return std::nullopt;
        }
    }
    return central;
}

// Reads 30 bytes, which the caller must provide. Saturated sizes stay so until ReadLocalSizes64
// replaces them from the extra field.
std::optional<Local> ReadLocal(const char* data) {
    if (U32(data) != kLocalSignature) {
        return std::nullopt;
    }
    Local local;
    local.flags = U16(data + 6);
    local.method = U16(data + 8);
    local.time = U16(data + 10);
    local.date = U16(data + 12);
    local.crc = U32(data + 14);
    local.packedSize = U32(data + 18);
    local.size = U32(data + 22);
    local.nameLength = U16(data + 26);
    local.extraLength = U16(data + 28);
    return local;
}

bool ReadLocalSizes64(const char* extra, std::int64_t length, Local& local) {
    const auto block = Zip64Block(extra, length);
    if (!block) {
        return false;
    }
    std::int64_t at = 0;
    std::uint64_t unused = 0;
    // The first value is consumed even when `size` is not saturated, so that the packed size is
    // found in second place: with `size` 100 and `packedSize` saturated, bytes 0 to 7 are skipped
    // and 8 to 15 are taken.
    if (!Next64(*block, at, local.size == kSaturated32 ? local.size : unused)) {
        return false;
    }
    // A failure from here on can leave `size` already replaced, so `local` is not to be used after
    // false.
    if (local.packedSize == kSaturated32 && !Next64(*block, at, local.packedSize)) {
        return false;
    }
    return at == block->second;
}

bool WholeBlocks(std::string_view extra) {
    std::size_t at = 0;
    // `at` never passes the end, so this unsigned subtraction cannot wrap.
    while (extra.size() - at >= 4) {
        const std::uint16_t size = U16(extra.data() + at + 2);
        if (at + 4 + size > extra.size()) {
            return false;
        }
        at += 4 + size;
    }
    // Up to three bytes can be left over, too few for a block head, and they must be zero. A
    // 9-byte block in an extra field of 11 leaves two such bytes; an empty field passes.
    return extra.find_first_not_of('\0', at) == std::string_view::npos;
}

bool NoOtherSpelling(std::string_view extra, std::string_view name) {
    const auto block =
        FindBlock(extra.data(), static_cast<std::int64_t>(extra.size()), kUnicodePathExtra);
    // The block is a version byte, a 4-byte checksum of the header's name, then the other
    // spelling. One that is too short for these or of another version does not count as a
    // spelling.
    if (!block || block->second < 5 || block->first[0] != 1) {
        return true;
    }
    const uLong crc =
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(name.data()), name.size());
    // A checksum that differs means the block was made for some other name, so it is ignored
    // rather than refused.
    if (U32(block->first + 1) != crc) {
        return true;
    }
    return std::string_view(block->first + 5, static_cast<std::size_t>(block->second - 5)) == name;
}

// Accepts printable ASCII, tab, line ends and well-shaped multi-byte sequences. Only lead and
// continuation bits are tested; the code point is not worked out. Empty text passes.
bool MarkedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte > 31 && byte < 128) || byte == '\r' || byte == '\n' || byte == '\t') {
            continue;
        }
        const std::size_t more = (byte & 0xE0) == 0xC0   ? 1
                                 : (byte & 0xF0) == 0xE0 ? 2
                                 : (byte & 0xF8) == 0xF0 ? 3
                                                         : 0;
        // Zero stands for other control characters, stray continuation bytes and impossible lead
        // bytes. The last continuation byte sits at `at + more`, so a three-byte sequence at 0
        // needs a size of at least 3.
        if (more == 0 || at + more >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Stops on the last continuation byte; the loop's own step moves past it.
        at += more;
    }
    return true;
}

bool Agree(const Central& central, const Local& local, const char* localName) {
    // The lengths are compared before the bytes, so memcmp stays within both names. `localName`
    // must hold `nameLength` bytes.
    if (central.method != local.method || central.time != local.time ||
        central.date != local.date || central.name.size() != local.nameLength ||
        std::memcmp(central.name.data(), localName, local.nameLength) != 0) {
        return false;
    }
    if (central.crc == local.crc && central.packedSize == local.packedSize &&
        central.size == local.size) {
        return true;
    }
    // Written before its data was: a header with a data descriptor may leave these zero.
    const auto zeroOrSame = [](std::uint64_t written, std::uint64_t known) {
        return written == 0 || written == known;
    };
    // Each value is judged by itself: a zero checksum beside a correct size passes, but a size
    // that is neither zero nor the directory's fails. The flag is taken from the local header.
    return (local.flags & kDataDescriptor) != 0 && zeroOrSame(local.crc, central.crc) &&
           zeroOrSame(local.packedSize, central.packedSize) && zeroOrSame(local.size, central.size);
}

} // namespace charfile::zip
