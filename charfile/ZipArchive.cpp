/*
 * Opens a zip archive through libzip, refuses it unless its whole directory passes the limits, and
 * then inflates entries on request. Both constructors make a libzip source and end in Open, which
 * runs CheckDirectory before the object exists for a caller. CheckDirectory fills `entries_` and
 * the name index `byName_`, which do not change afterwards, so the pointers Find gives stay good
 * as long as the archive. Read and ReadPrefix both go through ReadUpTo and differ in how much they
 * ask for and check.
 */
#include "ZipArchive.h"

#include "DescriptorSource.h"
#include "Error.h"
#include "charfile/EntryName.h"
#include "charfile/Vocabulary.h"

#include "translation/Tr.h"

#include <zip.h>

#include <unistd.h>

#include <cstring>
#include <memory>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

constexpr std::int64_t kChunk = 64 * 1024;

// The array also holds a closing zero byte, which is why its users take sizeof minus 1, the 4
// bytes of the mark.
const char kLocalHeader[] = "PK\x03\x04";

// `startsLikeZip` matters only when libzip finds no directory. The directory stands at the end of
// a zip, so a file that begins like one but lacks it has probably lost its tail, and is told apart
// from a file of another kind.
std::string OpenFailure(int code, bool startsLikeZip) {
    switch (code) {
    case ZIP_ER_NOZIP:
        if (startsLikeZip) {
            return Filled(
                Tr("charfile", "the archive is cut short or damaged: its directory is not found"));
        }
        return Filled(Tr("charfile", "it is not a zip archive"));
    case ZIP_ER_INCONS:
        return Filled(
            Tr("charfile",
               "the archive is damaged or cut short: its directory does not match what it holds"));
    case ZIP_ER_MEMORY:
        return Filled(Tr("charfile", "there is not enough memory to open the archive"));
    default:
        return Filled(Tr("charfile", "the archive does not open (zip error %1)"), code);
    }
}

// `code` is a libzip error, or the ZIP_ER_EOF that Read passes itself when an entry comes out
// short.
std::string ReadFailure(const std::string& name, int code) {
    switch (code) {
    case ZIP_ER_CRC:
        return Filled(Tr("charfile", "the entry %1 does not read: its checksum does not match"),
                      Quoted(name));
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return Filled(Tr("charfile", "the entry %1 does not read: its compressed data is damaged"),
                      Quoted(name));
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
        return Filled(Tr("charfile", "the entry %1 does not read: its data is cut short or does "
                                     "not match the directory"),
                      Quoted(name));
    default:
        return Filled(Tr("charfile", "the entry %1 does not read: zip error %2"), Quoted(name),
                      code);
    }
}

// A size from the directory, cut down to just past any limit, so that arithmetic on it is safe.
std::int64_t Clamped(zip_uint64_t size) {
    // A 64-bit size from the directory may exceed what a signed integer holds and would turn
    // negative in the cast. One past the total limit is enough, since it still fails the checks.
    constexpr auto kPast = static_cast<zip_uint64_t>(limits::kTotalBytes + 1);
    return static_cast<std::int64_t>(size > kPast ? kPast : size);
}

// Closes an entry when its unique_ptr goes, also when ReadUpTo throws halfway.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

ZipArchive::ZipArchive(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        throw CharacterFileError(Filled(Tr("charfile", "the file is empty")));
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it reads the caller's bytes in place.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    Open(source, error, bytes.startsWith(kLocalHeader));
}

ZipArchive::ZipArchive(int descriptor, std::int64_t size) {
    // Nothing else has taken the descriptor over yet, so it is closed here before the throw.
    if (size == 0) {
        ::close(descriptor);
        throw CharacterFileError(Filled(Tr("charfile", "the file is empty")));
    }
    char head[sizeof kLocalHeader - 1] = {};
    // pread leaves the file position alone. A file shorter than the mark gives a short read and
    // counts as not starting like a zip.
    const bool startsLikeZip = pread(descriptor, head, sizeof head, 0) == sizeof head &&
                               std::memcmp(head, kLocalHeader, sizeof head) == 0;
    zip_error_t error;
    zip_error_init(&error);
    Open(DescriptorSource(descriptor, size, &error), error, startsLikeZip);
}

void ZipArchive::Open(zip_source* source, zip_error& error, bool startsLikeZip) {
    if (source == nullptr) {
        zip_error_fini(&error);
        throw CharacterFileError(OpenFailure(ZIP_ER_MEMORY, startsLikeZip));
    }
    // ZIP_CHECKCONS makes libzip compare the directory with the entries' local headers; a mismatch
    // comes back as ZIP_ER_INCONS. On success the archive owns `source`; on failure it stays ours,
    // hence the zip_source_free below.
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_ == nullptr) {
        // The code has to be taken before zip_error_fini clears the error.
        const int code = zip_error_code_zip(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        throw CharacterFileError(OpenFailure(code, startsLikeZip));
    }
    zip_error_fini(&error);
    // A destructor does not run for an object whose constructor throws, so the archive must be let
    // go here.
    try {
        CheckDirectory();
    } catch (...) {
        zip_discard(archive_);
        throw;
    }
}

ZipArchive::~ZipArchive() {
    // Discarding closes the archive without trying to write anything back.
    zip_discard(archive_);
}

void ZipArchive::CheckDirectory() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || count > limits::kEntries) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the archive holds too many entries: %1 (the limit is %2)"),
                   count, limits::kEntries));
    }
    entries_.reserve(static_cast<std::size_t>(count));
    std::int64_t total = 0;
    EntryPaths paths;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag gives the name's bytes as stored, with no change of encoding by libzip, so
        // the name checked here is the one later looked up.
        const char* rawName = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
        if (rawName == nullptr || zip_stat_index(archive_, index, 0, &stat) != 0) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 of the directory does not read"), i));
        }
        const std::string name(rawName);
        if (const std::string reason = UnsafeEntryNameReason(name); !reason.empty()) {
            throw CharacterFileError(Filled(Tr("charfile", "the entry name %1 is not allowed: %2"),
                                            Quoted(name), reason));
        }
        // libzip marks which fields of `stat` it filled; the sizes mean nothing without these two
        // flags.
        if ((stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 does not give its size"), Quoted(name)));
        }
        if (stat.encryption_method != ZIP_EM_NONE) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 is encrypted"), Quoted(name)));
        }
        if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 is compressed in an unknown way "
                                      "(only store and deflate are allowed)"),
                       Quoted(name)));
        }
        // Storing copies the bytes as they are, so the two sizes must agree. Encryption could add
        // bytes of its own, but encrypted entries were refused above.
        if (stat.comp_method == ZIP_CM_STORE && stat.comp_size != stat.size) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the sizes of the entry %1 do not match"), Quoted(name)));
        }
        const std::int64_t size = Clamped(stat.size);
        if (size > limits::kEntryBytes) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 is too large uncompressed: more than %2 MiB "
                                      "(the limit)"),
                       Quoted(name), limits::kEntryBytes >> 20));
        }
        const std::int64_t packed = Clamped(stat.comp_size);
        // Multiplying instead of dividing lets a packed size of 0 through without a special case:
        // any size past the exemption then exceeds 0 and is refused. The message does divide, and
        // takes 1 in place of 0. Small entries are exempt whatever their ratio.
        if (size > limits::kRatioExemptBytes && size > packed * limits::kRatio) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the entry %1 is compressed suspiciously well: %2 to 1 (the "
                                      "limit is %3 to 1)"),
                       Quoted(name), size / (packed > 0 ? packed : 1), limits::kRatio));
        }
        // Checked after every addition, so the sum is never more than one entry past the limit.
        total += size;
        if (total > limits::kTotalBytes) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the archive's entries are larger than %1 MiB uncompressed "
                                      "(the limit)"),
                       limits::kTotalBytes >> 20));
        }
        // entries_.size() is the position this entry gets from the push_back at the end of the
        // pass; an entry added in between would break the index.
        if (!byName_.emplace(name, entries_.size()).second) {
            throw CharacterFileError(
                Filled(Tr("charfile", "the archive holds two entries named %1"), Quoted(name)));
        }
        if (const std::string clash = paths.Claim(name); !clash.empty()) {
            throw CharacterFileError(clash);
        }
        entries_.push_back({name, index, size});
    }
}

const ZipArchive::Entry* ZipArchive::Find(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

QByteArray ZipArchive::Read(const Entry& entry, std::int64_t cap) const {
    if (entry.size > cap) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 is too large: %2 bytes (the limit is %3)"),
                   Quoted(entry.name), entry.size, cap));
    }
    // Asks for one byte more than the directory promises. For an entry of 100 bytes, 101 mean that
    // it unpacks larger, 99 that it is cut short, and 100 that it fits. The extra byte also takes
    // the read to the end of the data, where libzip compares the checksum.
    QByteArray bytes = ReadUpTo(entry, entry.size + 1);
    if (bytes.size() > entry.size) {
        throw CharacterFileError(
            Filled(Tr("charfile", "the entry %1 unpacked larger than the directory says"),
                   Quoted(entry.name)));
    }
    if (bytes.size() < entry.size) {
        throw CharacterFileError(ReadFailure(entry.name, ZIP_ER_EOF));
    }
    return bytes;
}

QByteArray ZipArchive::ReadPrefix(const Entry& entry, int count) const {
    // Stops without looking for the end of the entry, so a prefix that reads well says nothing of
    // the rest or of its checksum.
    return ReadUpTo(entry, std::min<std::int64_t>(count, entry.size));
}

QByteArray ZipArchive::ReadUpTo(const Entry& entry, std::int64_t count) const {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, entry.index, 0));
    if (!file) {
        throw CharacterFileError(
            ReadFailure(entry.name, zip_error_code_zip(zip_get_error(archive_))));
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min(count, entry.size)));
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    while (bytes.size() < count) {
        // A count of 100000 is read as 65536 and then 34464. libzip may give less than asked for,
        // so the loop goes by what has arrived.
        const std::int64_t want = std::min<std::int64_t>(kChunk, count - bytes.size());
        const zip_int64_t got = zip_fread(file.get(), chunk.get(), static_cast<zip_uint64_t>(want));
        if (got < 0) {
            throw CharacterFileError(
                ReadFailure(entry.name, zip_error_code_zip(zip_file_get_error(file.get()))));
        }
        // The entry ended before `count`. That is no error here: Read compares the sizes itself.
        if (got == 0) {
            break;
        }
        bytes.append(chunk.get(), static_cast<qsizetype>(got));
    }
    return bytes;
}

} // namespace charfile
