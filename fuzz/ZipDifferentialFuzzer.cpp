// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes to our zip reader and to libzip. Whatever ours accepts, libzip must
// accept too, as it opens archives by default and with its consistency checks, and read the same
// entries in the same order with the same bytes. Ours may refuse what libzip takes (its limits
// and rules, docs/robustness.md); the other way round is a finding, and aborts.
#include "charfile/Archive.h"

#include <QtEndian>
#include <QtGlobal>

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    QByteArray bytes;
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

[[noreturn]] void Differ(const char* mode, const std::string& what) {
    std::fprintf(stderr, "ZipDifferentialFuzzer: ours accepts, libzip (%s) %s\n", mode,
                 what.c_str());
    std::abort();
}

// libzip makes a NUL inside a name a space; ours refuses such a name, so a name read by both
// ends at its end.
std::string NameAsC(const char* name) {
    return name == nullptr ? std::string() : std::string(name);
}

// The entries as libzip reads them, or what it refused.
std::optional<std::vector<Entry>> ReadWithLibzip(const std::uint8_t* data, std::size_t size,
                                                 int flags, std::string& refusal) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, flags, &error);
    if (archive == nullptr) {
        refusal = std::string("refuses it: ") + zip_error_strerror(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<char> chunk(64 * 1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        Entry entry{NameAsC(zip_get_name(archive, index, ZIP_FL_ENC_RAW)), {}};
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        if (file == nullptr) {
            refusal = "cannot open entry " + std::to_string(i) + " \"" + entry.name +
                      "\": " + zip_strerror(archive);
            zip_discard(archive);
            return std::nullopt;
        }
        for (;;) {
            const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
            if (got < 0) {
                refusal = "cannot read entry " + std::to_string(i) + " \"" + entry.name +
                          "\": " + zip_file_strerror(file);
                zip_fclose(file);
                zip_discard(archive);
                return std::nullopt;
            }
            if (got == 0) {
                break;
            }
            entry.bytes.append(chunk.data(), static_cast<qsizetype>(got));
        }
        zip_fclose(file);
        entries.push_back(std::move(entry));
    }
    zip_discard(archive);
    return entries;
}

// libzip chooses among end records that it finds valid by how consistent each directory is, where
// ours, as Python's zipfile and Info-ZIP's unzip, takes the one nearest the end. The same bytes
// holding another end record's signature in the room a comment may take are read by rules of
// each reader's own, and no difference there is a finding.
bool HoldsAnotherEndRecord(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kEndBytes = 22;
    constexpr std::size_t kRoom = kEndBytes + 0xFFFF + 20;
    if (size < kEndBytes) {
        return false;
    }
    const std::size_t from = size > kRoom ? size - kRoom : 0;
    int signatures = 0;
    for (std::size_t at = from; at + 4 <= size; ++at) {
        if (std::memcmp(data + at, "PK\x05\x06", 4) == 0) {
            ++signatures;
        }
    }
    return signatures > 1;
}

std::uint16_t U16(const QByteArray& bytes, std::int64_t at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

std::uint32_t U32(const QByteArray& bytes, std::int64_t at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::uint64_t U64(const QByteArray& bytes, std::int64_t at) {
    return qFromLittleEndian<quint64>(bytes.constData() + at);
}

// A local header with a data descriptor: its checksum and sizes, in the header and in its zip64
// field, made zero.
void ZeroWhatFollowsTheData(QByteArray& bytes, std::int64_t local) {
    const std::int64_t size = bytes.size();
    if ((U16(bytes, local + 6) & 8) == 0) {
        return;
    }
    qToLittleEndian<quint32>(0, bytes.data() + local + 14);
    for (const int field : {18, 22}) {
        if (U32(bytes, local + field) != 0xFFFFFFFFu) {
            qToLittleEndian<quint32>(0, bytes.data() + local + field);
        }
    }
    std::int64_t at = local + 30 + U16(bytes, local + 26);
    const std::int64_t end = at + U16(bytes, local + 28);
    while (at + 4 <= end && end <= size) {
        const std::int64_t length = U16(bytes, at + 2);
        if (at + 4 + length > end) {
            return;
        }
        if (U16(bytes, at) == 1) {
            for (std::int64_t value = at + 4; value + 8 <= at + 4 + length; value += 8) {
                qToLittleEndian<quint64>(0, bytes.data() + value);
            }
        }
        at += 4 + length;
    }
}

// Two leniencies of ours that libzip's consistency checks do not share. Ours lets a local header
// need a newer version than its directory record says, as Info-ZIP's zip -fz writes folders: for
// libzip each such version is lowered to its record's. Ours takes a header with a data
// descriptor whose checksum and sizes are each zero or the directory's, as Info-ZIP's zip writes
// streaming into a pipe (the size given, the checksum and packed size not); libzip takes them
// all zero or all the directory's: for libzip they are made zero. Ours read the archive, so its
// one end record and its directory are sound; where they are not, the bytes are given as they
// are.
QByteArray ForLibzipsChecks(const QByteArray& archive) {
    QByteArray bytes = archive;
    bytes.detach();
    const std::int64_t size = bytes.size();
    const std::int64_t endAt = bytes.lastIndexOf("PK\x05\x06");
    if (endAt < 0 || endAt + 22 > size) {
        return bytes;
    }
    std::uint64_t count = U16(bytes, endAt + 10);
    std::uint64_t at = U32(bytes, endAt + 16);
    if (endAt >= 20 && U32(bytes, endAt - 20) == 0x07064b50u) {
        const std::uint64_t record = U64(bytes, endAt - 20 + 8);
        if (endAt < 20 + 56 || record > static_cast<std::uint64_t>(endAt - 20 - 56)) {
            return bytes;
        }
        count = U64(bytes, static_cast<std::int64_t>(record) + 32);
        at = U64(bytes, static_cast<std::int64_t>(record) + 48);
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        if (size < 46 || at > static_cast<std::uint64_t>(size - 46) ||
            U32(bytes, static_cast<std::int64_t>(at)) != 0x02014b50u) {
            return bytes;
        }
        const auto record = static_cast<std::int64_t>(at);
        const std::int64_t name = U16(bytes, record + 28);
        const std::int64_t extra = U16(bytes, record + 30);
        std::uint64_t local = U32(bytes, record + 42);
        if (local == 0xFFFFFFFFu) {
            // In the zip64 field after the sizes that are saturated.
            std::int64_t value = record + 46 + name + 4;
            for (const int field : {24, 20}) {
                value += U32(bytes, record + field) == 0xFFFFFFFFu ? 8 : 0;
            }
            if (value + 8 > size) {
                return bytes;
            }
            local = U64(bytes, value);
        }
        if (size >= 30 && local <= static_cast<std::uint64_t>(size - 30)) {
            const auto header = static_cast<std::int64_t>(local);
            if (U16(bytes, header + 4) > U16(bytes, record + 6)) {
                qToLittleEndian<quint16>(U16(bytes, record + 6), bytes.data() + header + 4);
            }
            ZeroWhatFollowsTheData(bytes, header);
        }
        at += 46 + static_cast<std::uint64_t>(name + extra + U16(bytes, record + 32));
    }
    return bytes;
}

void Compare(const char* mode, const std::vector<Entry>& ours, const std::vector<Entry>& theirs) {
    if (ours.size() != theirs.size()) {
        Differ(mode, "reads " + std::to_string(theirs.size()) + " entries, ours " +
                         std::to_string(ours.size()));
    }
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i].name != theirs[i].name) {
            Differ(mode, "names entry " + std::to_string(i) + " \"" + theirs[i].name +
                             "\", ours \"" + ours[i].name + "\"");
        }
        if (ours[i].bytes != theirs[i].bytes) {
            Differ(mode, "reads entry " + std::to_string(i) + " \"" + ours[i].name + "\" as " +
                             std::to_string(theirs[i].bytes.size()) + " other bytes, ours " +
                             std::to_string(ours[i].bytes.size()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<Entry> ours;
    const Expected<void> read = charfile::ForEachEntry(
        bytes, [&ours](const std::string& name, const QByteArray& entry) -> Expected<void> {
            ours.push_back({name, entry});
            return {};
        });
    if (!read || HoldsAnotherEndRecord(data, size)) {
        return 0;
    }
    const QByteArray checkable = ForLibzipsChecks(bytes);
    const struct {
        const char* label;
        const QByteArray& bytes;
        int flags;
    } modes[] = {{"by default", bytes, ZIP_RDONLY},
                 {"with ZIP_CHECKCONS", checkable, ZIP_RDONLY | ZIP_CHECKCONS}};
    for (const auto& mode : modes) {
        std::string refusal;
        const std::optional<std::vector<Entry>> theirs =
            ReadWithLibzip(reinterpret_cast<const std::uint8_t*>(mode.bytes.constData()),
                           static_cast<std::size_t>(mode.bytes.size()), mode.flags, refusal);
        if (!theirs) {
            Differ(mode.label, refusal);
        }
        Compare(mode.label, ours, *theirs);
    }
    return 0;
}
