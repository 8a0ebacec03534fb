// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/ZipWriter.h"

#include "Error.h"

#include "translation/Tr.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// Given when archive_ is null and failure_ is empty, which is the state a successful Finish leaves
// behind.
std::string Closed() {
    return Filled(Tr("charfile", "the archive cannot be built: it is closed already"));
}

// Completes the sentence Fail begins with the file's name. Open gives it when the file fails its
// check, Read when the file ends too soon.
std::string Changed() {
    return Filled(Tr("charfile", "changed while the archive was built"));
}

// A fixed time stamp, so that the same character packs to the same bytes.
constexpr time_t kStamp = 1577836800; // 2020-01-01

// What went wrong, in our words: libzip's own are not meant for the user.
std::string Reason(zip_error_t* error) {
    const int system = zip_error_code_system(error);
    // The system code is an errno only for errors of type ZIP_ET_SYS; for others, such as zlib's,
    // strerror would describe an unrelated error. With ENOSPC behind ZIP_ER_WRITE, the result is
    // the translated "the file cannot be written" followed by a colon and the system's own text.
    const std::string because = system != 0 && zip_error_system_type(error) == ZIP_ET_SYS
                                    ? std::string(": ") + std::strerror(system)
                                    : std::string();
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_MEMORY:
        return Filled(Tr("charfile", "there is not enough memory"));
    case ZIP_ER_EXISTS:
        return Filled(Tr("charfile", "a file is there already"));
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
        return Filled(Tr("charfile", "the file cannot be made")) + because;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
        return Filled(Tr("charfile", "the file cannot be written")) + because;
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        return Filled(Tr("charfile", "the file cannot be put in its place")) + because;
    case ZIP_ER_READ:
        return Filled(Tr("charfile", "a file cannot be read")) + because;
    default:
        return Filled(Tr("charfile", "zip error %1"), zip_error_code_zip(error)) + because;
    }
}

Unexpected<std::string> Failure(const std::string& what, zip_error_t* error) {
    return Unexpected(
        Filled(Tr("charfile", "the archive cannot be built: %1 (%2)"), what, Reason(error)));
}

// A file read by the archive as it is written, opened without blocking (a pipe put in its place
// cannot hold the writer up) and checked to be the regular file of the size it was added with.
class FileStream {
public:
    // `failure` is the writer's own failure_, held by reference, so the writer must outlive the
    // stream. It does: its destructor body discards the archive, and the streams with it, before
    // its members go.
    FileStream(std::string path, std::int64_t size, std::string& failure)
        : path_(std::move(path)), size_(size), failure_(failure) {
        zip_error_init(&error_);
    }
    ~FileStream() {
        Close();
        zip_error_fini(&error_);
    }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // The callback libzip drives the stream through, with `state` the FileStream given to
    // zip_source_function. During zip_close it opens, reads until 0 comes back, and closes; a
    // result of -1 makes libzip ask for the cause with ZIP_SOURCE_ERROR.
    static zip_int64_t Call(void* state, void* data, zip_uint64_t length,
                            zip_source_cmd_t command) {
        auto* stream = static_cast<FileStream*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return stream->Open();
        case ZIP_SOURCE_READ:
            return stream->Read(data, length);
        case ZIP_SOURCE_CLOSE:
            stream->Close();
            return 0;
        // Answered from the size given to AddFile, without touching the file, since libzip may ask
        // before it opens the source. Open later holds the file to this size.
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(stream->size_);
            stat->mtime = kStamp;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&stream->error_, data, length);
        // libzip sends this when the last reference to the source goes, so the stream must not be
        // used or deleted elsewhere once the source exists.
        case ZIP_SOURCE_FREE:
            delete stream;
            return 0;
        // Seeking is not offered, so libzip can read the stream only from front to back. The -1
        // ends the argument list.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&stream->error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

private:
    // Keeps the reason twice: in words for Finish, where the first failure wins, and as a libzip
    // code for ZIP_SOURCE_ERROR. Returns -1 so that callers can hand it straight back to libzip.
    zip_int64_t Fail(const std::string& why, int code) {
        if (failure_.empty()) {
            failure_ = Filled(Tr("charfile", "the file %1 %2"), Quoted(path_), why);
        }
        zip_error_set(&error_, code, 0);
        return -1;
    }

    zip_int64_t Open() {
        descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (descriptor_ < 0) {
            return Fail(Filled(Tr("charfile", "cannot be opened: %1"), std::strerror(errno)),
                        ZIP_ER_OPEN);
        }
        struct stat status = {};
        // fstat looks at the descriptor, not the path, so the file checked is the one read even if
        // the path is replaced meanwhile.
        if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_size != size_) {
            return Fail(Changed(), ZIP_ER_CHANGED);
        }
        done_ = 0;
        return 0;
    }

    zip_int64_t Read(void* data, zip_uint64_t length) {
        // Never asks for more than the declared size. With size_ 10000, done_ 8192 and a length of
        // 8192, it wants 1808 bytes; the next call wants 0 and reports the end. Bytes appended
        // after Open are thus left out.
        const auto want = static_cast<std::size_t>(
            std::min<zip_uint64_t>(length, static_cast<zip_uint64_t>(size_ - done_)));
        if (want == 0) {
            return 0;
        }
        const ssize_t got = ::read(descriptor_, data, want);
        if (got < 0) {
            return Fail(Filled(Tr("charfile", "cannot be read: %1"), std::strerror(errno)),
                        ZIP_ER_READ);
        }
        // Bytes are still owed here, so an end of file means the file was cut short after Open
        // checked it.
        if (got == 0) {
            return Fail(Changed(), ZIP_ER_CHANGED);
        }
        done_ += got;
        return got;
    }

    void Close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            // Makes a second call harmless: the destructor calls Close again after libzip has.
            descriptor_ = -1;
        }
    }

    const std::string path_;
    const std::int64_t size_;
    std::string& failure_;
    zip_error_t error_;
    int descriptor_ = -1;
    std::int64_t done_ = 0;
};

} // namespace

ZipWriter::ZipWriter() {
    zip_error_t error;
    zip_error_init(&error);
    // An empty archive in memory fails to open only when memory runs out.
    target_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target_ == nullptr) {
        throw std::bad_alloc();
    }
    // On success the archive takes over the reference to target_; on failure it stays with the
    // caller, hence the free below.
    archive_ = zip_open_from_source(target_, ZIP_TRUNCATE, &error);
    if (archive_ == nullptr) {
        zip_source_free(target_);
        throw std::bad_alloc();
    }
    // A second reference, the writer's own: zip_close drops the archive's, and Finish still has to
    // read the bytes back from target_.
    zip_source_keep(target_);
    zip_error_fini(&error);
}

ZipWriter::ZipWriter(const std::string& path) {
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (archive_ == nullptr) {
        // zip_open reports only a number, so an error object is built from it for Reason. Nothing
        // is thrown: archive_ stays null, and Add, AddFile and Finish each return failure_.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        failure_ = Filled(Tr("charfile", "the archive %1 cannot be made (%2)"), Quoted(path),
                          Reason(&error));
        zip_error_fini(&error);
    }
}

ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) {
        // Reached when Finish was not called or did not succeed; drops the entries without writing
        // the archive.
        zip_discard(archive_);
    }
    if (target_ != nullptr) {
        zip_source_free(target_);
    }
}

Expected<void> ZipWriter::Add(const std::string& name, const QByteArray& bytes, bool compress) {
    if (archive_ == nullptr) {
        return Unexpected(failure_.empty() ? Closed() : failure_);
    }
    // libzip gets a pointer, not a copy, and reads it only in zip_close; the final 0 below tells
    // it not to free the data. The list keeps the bytes alive until then, and growing it does not
    // move earlier elements.
    const QByteArray& kept = kept_.emplace_back(bytes);
    return AddSource(
        name,
        zip_source_buffer(archive_, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0),
        compress);
}

Expected<void> ZipWriter::AddFile(const std::string& name, const std::string& path,
                                  std::int64_t size) {
    if (archive_ == nullptr) {
        return Unexpected(failure_.empty() ? Closed() : failure_);
    }
    auto* stream = new FileStream(path, size, failure_);
    zip_source_t* source = zip_source_function(archive_, FileStream::Call, stream);
    // Without a source nothing else owns the stream, so it is deleted here; AddSource then turns
    // the null into a failure.
    if (source == nullptr) {
        delete stream;
    }
    return AddSource(name, source, false);
}

Expected<void> ZipWriter::AddSource(const std::string& name, zip_source* source, bool compress) {
    if (source == nullptr) {
        return Failure(Filled(Tr("charfile", "no memory for an entry")), zip_get_error(archive_));
    }
    // Without ZIP_FL_OVERWRITE a name already in the archive is refused with ZIP_ER_EXISTS. On
    // success the archive owns the source.
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A refused source is still ours. For a file entry, freeing it sends ZIP_SOURCE_FREE,
        // which deletes the FileStream.
        zip_source_free(source);
        return Failure(Filled(Tr("charfile", "the entry %1 cannot be added"), Quoted(name)),
                       zip_get_error(archive_));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The last 0 asks for the method's default compression level, not for no compression.
    zip_set_file_compression(archive_, at, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive_, at, kStamp, 0);
    return {};
}

Expected<QByteArray> ZipWriter::Finish() {
    if (archive_ == nullptr) {
        return Unexpected(failure_.empty() ? Closed() : failure_);
    }
    // The added sources are read here, so a missing or changed file shows up only now. When it
    // fails, libzip leaves the archive open, and archive_ stays set for the destructor to discard.
    if (zip_close(archive_) != 0) {
        // A FileStream's reason names the file and what happened to it, so it goes before libzip's
        // general code.
        if (!failure_.empty()) {
            return Unexpected(Filled(Tr("charfile", "the archive cannot be built: %1"), failure_));
        }
        return Failure(Filled(Tr("charfile", "it cannot be written")), zip_get_error(archive_));
    }
    // zip_close has freed the archive; a pointer left here would be discarded again by the
    // destructor. Only now may the kept bytes go.
    archive_ = nullptr;
    kept_.clear();
    if (target_ == nullptr) {
        return QByteArray();
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target_, &stat) != 0 || zip_source_open(target_) != 0) {
        return Failure(Filled(Tr("charfile", "it cannot be read back")), zip_source_error(target_));
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got =
        zip_source_read(target_, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
    zip_source_close(target_);
    // Catches both a short read and the -1 of a failed one, as the size is not negative.
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        return Failure(Filled(Tr("charfile", "it cannot be read back")), zip_source_error(target_));
    }
    return bytes;
}

} // namespace charfile
