// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipArchive.h"

#include "EntryPaths.h"
#include "Error.h"
#include "ZipRecords.h"
#include "charfile/EntryName.h"
#include "charfile/Vocabulary.h"

#include "translation/Tr.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <utility>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

constexpr std::int64_t kChunk = 64 * 1024;
// What a prefix of a deflated entry inflates from at first: most need no more.
constexpr std::int64_t kSmallChunk = 4096;
// Read with each local header past its name: room for a common extra field and the data's
// first bytes.
constexpr std::int64_t kLocalSlack = 64 + ZipArchive::kHeadBytes;
// Neighbouring local headers are read in one piece, bytes between them and all, while no more
// than this lies between two and the piece stays within kHeadersSpan. A read costs about as much
// as copying 16 KiB more from the page cache.
constexpr std::int64_t kHeaderGap = 16 * 1024;
constexpr std::int64_t kHeadersSpan = 64 * 1024;
// The archive's last bytes read first in search of its end record.
constexpr std::int64_t kShortTail = 1024;

const char kLocalSignature[] = "PK\x03\x04";

[[noreturn]] void FailNotFound(bool startsLikeZip) {
    if (startsLikeZip) {
        throw CharacterFileError(Filled(
            Tr("charfile", "the archive is cut short or damaged: its directory is not found")));
    }
    throw CharacterFileError(Filled(Tr("charfile", "it is not a zip archive")));
}

[[noreturn]] void FailInconsistent() {
    throw CharacterFileError(Filled(
        Tr("charfile",
           "the archive is damaged or cut short: its directory does not match what it holds")));
}

[[noreturn]] void FailCutShort(std::string_view name) {
    throw CharacterFileError(Filled(Tr("charfile", "the entry %1 does not read: its data is cut "
                                                   "short or does not match the directory"),
                                    Quoted(name)));
}

[[noreturn]] void FailDamaged(std::string_view name) {
    throw CharacterFileError(
        Filled(Tr("charfile", "the entry %1 does not read: its compressed data is damaged"),
               Quoted(name)));
}

// A size from the directory, cut down to just past any limit, so that arithmetic on it is safe.
std::int64_t Clamped(std::uint64_t size) {
    constexpr auto kPast = static_cast<std::uint64_t>(limits::kTotalBytes + 1);
    return static_cast<std::int64_t>(size > kPast ? kPast : size);
}

// Where the directory stands, from the record at its end (and the zip64 record, when the
// archive has one): it must end where that record starts.
struct Layout {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    std::uint64_t entries = 0;
};

// The end record in `tail`, the archive's last bytes: the one nearest the end whose comment
// reaches the end exactly; else where the nearest one lies, which does not match (no record), or
// -1 when there is none.
struct EndFound {
    std::optional<zip::DirectoryEnd> end;
    std::int64_t at = -1;
};

EndFound FindEnd(std::string_view tail) {
    const auto tailLength = static_cast<std::int64_t>(tail.size());
    EndFound nearest;
    for (std::int64_t at = tailLength - zip::kEndBytes; at >= 0; --at) {
        if (tail[static_cast<std::size_t>(at)] != 'P') {
            continue;
        }
        const std::optional<zip::DirectoryEnd> found = zip::ReadEnd(tail.data() + at);
        if (!found) {
            continue;
        }
        if (at + zip::kEndBytes + found->commentLength == tailLength) {
            return {found, at};
        }
        if (nearest.at < 0) {
            nearest.at = at;
        }
    }
    return nearest;
}

Layout FindDirectory(const ArchiveBytes& bytes, bool startsLikeZip) {
    // Most archives end in the record with a short comment or none, so their last bytes are read
    // first; all the room a comment may take only when the record, and the zip64 locator before
    // it, are not found there.
    const std::int64_t fullLength =
        std::min(bytes.Size(), zip::kEndBytes + zip::kLargestComment + zip::kLocatorBytes);
    std::int64_t tailLength = std::min(fullLength, kShortTail);
    std::vector<char> buffer;
    std::string_view tail;
    EndFound found;
    for (;;) {
        tail = bytes.View(tailLength, bytes.Size() - tailLength, buffer);
        if (std::cmp_not_equal(tail.size(), tailLength)) {
            FailNotFound(startsLikeZip);
        }
        found = FindEnd(tail);
        if (tailLength == fullLength || (found.end && found.at >= zip::kLocatorBytes)) {
            break;
        }
        tailLength = fullLength;
    }
    const std::int64_t tailAt = bytes.Size() - tailLength;
    std::optional<zip::DirectoryEnd>& end = found.end;
    const std::int64_t endAt = found.at;
    if (endAt < 0) {
        FailNotFound(startsLikeZip);
    }
    if (!end) {
        FailInconsistent();
    }
    std::int64_t directoryEnd = tailAt + endAt;
    if (endAt >= zip::kLocatorBytes) {
        if (const auto locator = zip::ReadLocator(tail.data() + endAt - zip::kLocatorBytes)) {
            const std::int64_t locatorAt = directoryEnd - zip::kLocatorBytes;
            // Checked against the file before anything is read through it; of the record only its
            // fixed fields are read, whatever its size says follows them.
            if (locator->disk != 0 || locatorAt < zip::kEnd64Bytes ||
                locator->recordOffset > static_cast<std::uint64_t>(locatorAt - zip::kEnd64Bytes)) {
                FailInconsistent();
            }
            const auto recordAt = static_cast<std::int64_t>(locator->recordOffset);
            const QByteArray record = bytes.Read(zip::kEnd64Bytes, recordAt);
            if (record.size() != zip::kEnd64Bytes ||
                !zip::ReadEnd64(record.constData(), locatorAt - recordAt, *end)) {
                FailInconsistent();
            }
            directoryEnd = recordAt;
        }
    }
    // Before anything else, so that 65,535 entries without a zip64 record, as a writer may
    // give them, are told of as too many rather than as damage.
    if (end->entries > static_cast<std::uint64_t>(limits::kEntries)) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the archive holds too many entries: %1 (the limit is %2)"),
                   static_cast<qulonglong>(end->entries), limits::kEntries));
    }
    if (end->size == zip::kSaturated32 || end->offset == zip::kSaturated32) {
        // Saturated without a zip64 record to say more.
        if (directoryEnd == tailAt + endAt) {
            FailInconsistent();
        }
    }
    if (end->disk != 0 || end->directoryDisk != 0 || end->entriesHere != end->entries ||
        end->offset > static_cast<std::uint64_t>(directoryEnd) ||
        end->size != static_cast<std::uint64_t>(directoryEnd) - end->offset) {
        FailInconsistent();
    }
    return {static_cast<std::int64_t>(end->offset), static_cast<std::int64_t>(end->size),
            end->entries};
}

// The records' names are seen in the bytes, in memory or in `buffer`.
std::vector<zip::Central> ReadDirectory(const ArchiveBytes& bytes, const Layout& layout,
                                        std::vector<char>& buffer) {
    const std::string_view directory = bytes.View(layout.size, layout.offset, buffer);
    const auto size = static_cast<std::int64_t>(directory.size());
    if (size != layout.size) {
        FailInconsistent();
    }
    std::vector<zip::Central> entries;
    entries.reserve(static_cast<std::size_t>(layout.entries));
    std::int64_t at = 0;
    for (std::uint64_t i = 0; i < layout.entries; ++i) {
        const std::optional<zip::Central> entry =
            zip::ReadCentral(directory.data() + at, size - at);
        if (!entry || entry->disk != 0) {
            FailInconsistent();
        }
        at += entry->length;
        entries.push_back(*entry);
    }
    if (at != size) {
        FailInconsistent();
    }
    return entries;
}

// The entry as the directory gives it, checked against the format's rules and limits, its name
// seen in the directory's bytes; `total` adds up the sizes so far.
ZipArchive::Entry CheckedEntry(const zip::Central& central, std::int64_t& total) {
    // Whole: readers differ on a NUL inside a name (one ends the name there, libzip makes it a
    // space), so a name holding one is refused, not cut.
    const std::string_view name = central.name;
    if (const std::string reason = UnsafeEntryNameReason(name); !reason.empty()) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry name %1 is not allowed: %2"), Quoted(name), reason));
    }
    // Other readers take a name that an Info-ZIP Unicode path field spells otherwise in its
    // spelling, and refuse text marked as UTF-8 that is not.
    if (!zip::NoOtherSpelling(central.extra, central.name)) {
        throw CharacterFileError(Filled(
            Tr("charfile", "the entry %1 has a second name in an extra field"), Quoted(name)));
    }
    if ((central.flags & zip::kUtf8) != 0 &&
        (!zip::MarkedUtf8(central.name) || !zip::MarkedUtf8(central.comment))) {
        throw CharacterFileError(Filled(
            Tr("charfile", "the entry %1 is marked as UTF-8, but its name or comment is not"),
            Quoted(name)));
    }
    if ((central.flags & zip::kEncrypted) != 0) {
        throw CharacterFileError(Filled(Tr("charfile", "the entry %1 is encrypted"), Quoted(name)));
    }
    if (central.method != zip::kStored && central.method != zip::kDeflated) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is compressed in an unknown way "
                                  "(only store and deflate are allowed)"),
                   Quoted(name)));
    }
    if (central.method == zip::kStored && central.packedSize != central.size) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the sizes of the entry %1 do not match"), Quoted(name)));
    }
    const std::int64_t size = Clamped(central.size);
    if (size > limits::kEntryBytes) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is too large uncompressed: more than %2 MiB "
                                  "(the limit)"),
                   Quoted(name), limits::kEntryBytes >> 20));
    }
    const std::int64_t packed = Clamped(central.packedSize);
    if (size > limits::kRatioExemptBytes && size > packed * limits::kRatio) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is compressed suspiciously well: %2 to 1 (the "
                                  "limit is %3 to 1)"),
                   Quoted(name), size / (packed > 0 ? packed : 1), limits::kRatio));
    }
    total += size;
    if (total > limits::kTotalBytes) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the archive's entries are larger than %1 MiB uncompressed "
                                  "(the limit)"),
                   limits::kTotalBytes >> 20));
    }
    ZipArchive::Entry entry;
    entry.name = name;
    entry.size = size;
    entry.packedSize = packed;
    entry.crc = central.crc;
    entry.deflated = central.method == zip::kDeflated;
    return entry;
}

// Whether the local header of `central` has room before the directory; the header of one that
// has none is not read at all.
bool HeaderFits(const zip::Central& central, std::int64_t directoryOffset) {
    return central.localOffset <= static_cast<std::uint64_t>(directoryOffset) &&
           directoryOffset - static_cast<std::int64_t>(central.localOffset) >= zip::kLocalBytes;
}

// What is read of the local header of `central`, which fits: its fixed fields, its name and room
// for a common extra field and the data's first bytes, as much of that as lies before the
// directory.
std::int64_t HeaderWindow(const zip::Central& central, std::int64_t directoryOffset) {
    return std::min<std::int64_t>(directoryOffset - static_cast<std::int64_t>(central.localOffset),
                                  zip::kLocalBytes +
                                      static_cast<std::int64_t>(central.name.size()) + kLocalSlack);
}

// Checks the local header of `central`, which fits, from `window`, what was read of its
// HeaderWindow (less where the file ends): that it agrees with the directory and that its data
// lies before the directory; fills where `entry`'s data starts and, if stored, its first bytes.
void CheckLocalHeader(const ArchiveBytes& bytes, const zip::Central& central,
                      std::int64_t directoryOffset, std::string_view window,
                      ZipArchive::Entry& entry) {
    const auto at = static_cast<std::int64_t>(central.localOffset);
    std::optional<zip::Local> local;
    if (std::cmp_less(window.size(), zip::kLocalBytes) ||
        !(local = zip::ReadLocal(window.data()))) {
        FailInconsistent();
    }
    const std::int64_t headerLength = zip::kLocalBytes + local->nameLength + local->extraLength;
    if (headerLength > directoryOffset - at) {
        FailInconsistent();
    }
    // An extra field longer than the window was read for is read whole on its own.
    QByteArray whole;
    if (std::cmp_greater(headerLength, window.size())) {
        whole = bytes.Read(headerLength, at);
        if (whole.size() != headerLength) {
            FailInconsistent();
        }
        window = std::string_view(whole.constData(), static_cast<std::size_t>(whole.size()));
    }
    const std::string_view extra(window.data() + zip::kLocalBytes + local->nameLength,
                                 local->extraLength);
    if (!zip::WholeBlocks(extra) ||
        ((local->size == zip::kSaturated32 || local->packedSize == zip::kSaturated32) &&
         !zip::ReadLocalSizes64(extra.data(), local->extraLength, *local))) {
        FailInconsistent();
    }
    // A reader that goes by the local headers would take the data for encrypted.
    if ((local->flags & zip::kEncrypted) != 0) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is encrypted"), Quoted(entry.name)));
    }
    if (!zip::Agree(central, *local, window.data() + zip::kLocalBytes) ||
        !zip::NoOtherSpelling(extra, central.name) ||
        ((local->flags & zip::kUtf8) != 0 && !zip::MarkedUtf8(central.name))) {
        FailInconsistent();
    }
    entry.dataOffset = at + headerLength;
    if (central.packedSize > static_cast<std::uint64_t>(directoryOffset - entry.dataOffset)) {
        FailInconsistent();
    }
    if (!entry.deflated) {
        const std::int64_t kept =
            std::min<std::int64_t>({entry.size, ZipArchive::kHeadBytes,
                                    static_cast<std::int64_t>(window.size()) - headerLength});
        entry.headLength = static_cast<int>(kept);
        std::memcpy(entry.head.data(), window.data() + headerLength,
                    static_cast<std::size_t>(kept));
    }
}

// No two entries share bytes: each one's header and data end before the next one in `order`,
// the order they lie in, starts.
void CheckApart(const std::vector<std::uint32_t>& order, const std::vector<zip::Central>& centrals,
                const std::vector<ZipArchive::Entry>& entries) {
    for (std::size_t k = 1; k < order.size(); ++k) {
        const ZipArchive::Entry& before = entries[order[k - 1]];
        if (centrals[order[k]].localOffset <
            static_cast<std::uint64_t>(before.dataOffset + before.packedSize)) {
            FailInconsistent();
        }
    }
}

struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

} // namespace

ZipArchive::ZipArchive(const QByteArray& bytes, Headers headers) : bytes_(bytes) {
    Open(headers);
}

ZipArchive::ZipArchive(int descriptor, std::int64_t size, Headers headers)
    : bytes_(descriptor, size) {
    Open(headers);
}

void ZipArchive::Open(Headers headers) {
    if (bytes_.Size() == 0) {
        throw CharacterFileError(Filled(Tr("charfile", "the file is empty")));
    }
    char head[sizeof kLocalSignature - 1] = {};
    const bool startsLikeZip = bytes_.ReadAt(head, sizeof head, 0) == sizeof head &&
                               std::memcmp(head, kLocalSignature, sizeof head) == 0;
    const Layout layout = FindDirectory(bytes_, startsLikeZip);
    directoryOffset_ = layout.offset;
    centrals_ = ReadDirectory(bytes_, layout, directory_);
    std::size_t nameBytes = 0;
    for (const zip::Central& central : centrals_) {
        nameBytes += central.name.size();
    }
    names_ = std::make_unique_for_overwrite<char[]>(nameBytes);
    char* nextName = names_.get();
    entries_.reserve(centrals_.size());
    byName_ = NameIndex(centrals_.size());
    const auto nameAt = [this](std::uint32_t at) { return entries_[at].name; };
    std::int64_t total = 0;
    EntryPaths paths(centrals_.size());
    for (const zip::Central& central : centrals_) {
        Entry& entry = entries_.emplace_back(CheckedEntry(central, total));
        std::memcpy(nextName, entry.name.data(), entry.name.size());
        entry.name = std::string_view(nextName, entry.name.size());
        nextName += entry.name.size();
        const auto position = static_cast<std::uint32_t>(entries_.size() - 1);
        if (byName_.Add(entry.name, position, nameAt) != NameIndex::kNone) {
            throw CharacterFileError(Filled(
                Tr("charfile", "the archive holds two entries named %1"), Quoted(entry.name)));
        }
        if (const std::string clash = paths.Claim(entry.name); !clash.empty()) {
            throw CharacterFileError(clash);
        }
    }
    if (headers == Headers::AtOnce) {
        CheckHeaders();
    }
}

void ZipArchive::CheckHeader(const Entry& entry) {
    const auto index = static_cast<std::size_t>(&entry - entries_.data());
    Entry& checked = entries_[index];
    if (checked.headerChecked) {
        return;
    }
    const zip::Central& central = centrals_[index];
    if (!HeaderFits(central, directoryOffset_)) {
        FailInconsistent();
    }
    std::vector<char> buffer;
    CheckLocalHeader(bytes_, central, directoryOffset_,
                     bytes_.View(HeaderWindow(central, directoryOffset_),
                                 static_cast<std::int64_t>(central.localOffset), buffer),
                     checked);
    checked.headerChecked = true;
}

void ZipArchive::CheckHeaders() {
    // Once they all are, the directory is let go.
    if (centrals_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].headerChecked && !HeaderFits(centrals_[i], directoryOffset_)) {
            FailInconsistent();
        }
    }
    // Every header now lies before the directory: in the order they lie in, neighbours are read
    // together.
    std::vector<std::uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return centrals_[a].localOffset < centrals_[b].localOffset;
    });
    const auto offset = [this](std::uint32_t i) {
        return static_cast<std::int64_t>(centrals_[i].localOffset);
    };
    std::vector<char> buffer;
    std::size_t first = 0;
    while (first < order.size()) {
        if (entries_[order[first]].headerChecked) {
            ++first;
            continue;
        }
        const std::int64_t start = offset(order[first]);
        std::int64_t end = start + HeaderWindow(centrals_[order[first]], directoryOffset_);
        std::size_t last = first + 1;
        for (; last < order.size(); ++last) {
            const std::uint32_t next = order[last];
            if (entries_[next].headerChecked) {
                continue;
            }
            const std::int64_t reach =
                offset(next) + HeaderWindow(centrals_[next], directoryOffset_);
            if (offset(next) - end > kHeaderGap || reach - start > kHeadersSpan) {
                break;
            }
            end = std::max(end, reach);
        }
        const std::string_view read = bytes_.View(end - start, start, buffer);
        for (std::size_t k = first; k < last; ++k) {
            const std::uint32_t i = order[k];
            Entry& entry = entries_[i];
            if (entry.headerChecked) {
                continue;
            }
            const auto from = static_cast<std::size_t>(offset(i) - start);
            const std::string_view window =
                from < read.size() ? read.substr(from, static_cast<std::size_t>(HeaderWindow(
                                                           centrals_[i], directoryOffset_)))
                                   : std::string_view();
            CheckLocalHeader(bytes_, centrals_[i], directoryOffset_, window, entry);
            entry.headerChecked = true;
        }
        first = last;
    }
    CheckApart(order, centrals_, entries_);
    // Assigning {} would keep their storage.
    centrals_ = std::vector<zip::Central>();
    directory_ = std::vector<char>();
}

const ZipArchive::Entry* ZipArchive::Find(std::string_view name) const {
    const std::uint32_t found =
        byName_.Find(name, [this](std::uint32_t at) { return entries_[at].name; });
    return found == NameIndex::kNone ? nullptr : &entries_[found];
}

QByteArray ZipArchive::Read(const Entry& entry, std::int64_t cap) const {
    if (entry.size > cap) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is too large: %2 bytes (the limit is %3)"),
                   Quoted(entry.name), entry.size, cap));
    }
    QByteArray bytes = ReadUpTo(entry, entry.size + 1);
    if (bytes.size() > entry.size) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 unpacked larger than the directory says"),
                   Quoted(entry.name)));
    }
    if (bytes.size() < entry.size) {
        FailCutShort(entry.name);
    }
    const uLong crc =
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                static_cast<z_size_t>(bytes.size()));
    if (crc != entry.crc) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 does not read: its checksum does not match"),
                   Quoted(entry.name)));
    }
    return bytes;
}

QByteArrayView ZipArchive::Prefix(const Entry& entry, int count, QByteArray& storage) const {
    const std::int64_t wanted = std::min<std::int64_t>(count, entry.size);
    if (!entry.deflated && wanted <= entry.headLength) {
        return {entry.head.data(), static_cast<qsizetype>(wanted)};
    }
    storage = ReadUpTo(entry, wanted);
    return storage;
}

QByteArray ZipArchive::ReadUpTo(const Entry& entry, std::int64_t count) const {
    if (!entry.deflated) {
        return bytes_.Read(std::min(count, entry.packedSize), entry.dataOffset);
    }
    const std::int64_t capacity = std::min(count, entry.size + 1);
    QByteArray out(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, InflateEnd> ending(&stream);
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    std::int64_t consumed = 0;
    std::int64_t produced = 0;
    while (produced < capacity) {
        if (stream.avail_in == 0) {
            const std::int64_t want =
                std::min(entry.packedSize - consumed,
                         consumed == 0 && count <= kSmallChunk ? kSmallChunk : kChunk);
            const std::int64_t got =
                want > 0 ? bytes_.ReadAt(chunk.get(), want, entry.dataOffset + consumed) : 0;
            if (got <= 0) {
                FailCutShort(entry.name);
            }
            consumed += got;
            stream.next_in = reinterpret_cast<Bytef*>(chunk.get());
            stream.avail_in = static_cast<uInt>(got);
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(capacity - produced);
        const int status = inflate(&stream, Z_NO_FLUSH);
        produced = capacity - stream.avail_out;
        if (status == Z_STREAM_END) {
            break;
        }
        if (status == Z_MEM_ERROR) {
            throw std::bad_alloc();
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            FailDamaged(entry.name);
        }
    }
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}

} // namespace charfile
