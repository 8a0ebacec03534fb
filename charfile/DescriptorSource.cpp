/*
 * Feeds libzip from a file descriptor through a callback that keeps its own read position. Seeks
 * only move that position; reads go through ReadAt, which takes short ones from the buffered
 * window and sends long ones straight to pread. The size is fixed when the source is made, so
 * bytes added to the file later are not read. The descriptor belongs to the Source and is closed
 * with it.
 */
#include "DescriptorSource.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace charfile {
namespace {

// Enough for a local header with its name and extra field and the first bytes of the data.
constexpr std::int64_t kWindow = 512;

struct Source {
    int descriptor;
    std::int64_t size;
    std::int64_t position = 0;
    zip_error_t error{};
    char window[kWindow];
    std::int64_t windowStart = 0;
    std::int64_t windowLength = 0;

    Source(int d, std::int64_t s) : descriptor(d), size(s) { zip_error_init(&error); }
    ~Source() {
        zip_error_fini(&error);
        ::close(descriptor);
    }

    // Up to `length` bytes from `at`, into `out`; -1 on a failed read.
    std::int64_t ReadAt(char* out, std::int64_t length, std::int64_t at) {
        length = std::min(length, size - at);
        if (length <= 0) {
            return 0;
        }
        // With a window of 512 bytes from 1000, a read of 30 at 1400 ends at 1430, before 1512,
        // and is copied from the window. A read of 30 at 1500 would end at 1530, so the window is
        // filled again from 1500.
        if (at < windowStart || at + length > windowStart + windowLength) {
            // A read as large as the window gains nothing from it: the bytes go directly to the
            // caller's buffer and the window keeps what it holds.
            if (length >= kWindow) {
                return Pread(out, length, at);
            }
            const std::int64_t got = Pread(window, std::min(kWindow, size - at), at);
            if (got < 0) {
                return -1;
            }
            windowStart = at;
            windowLength = got;
            // The file may have been cut short since its size was taken, so no more is copied than
            // pread delivered.
            length = std::min(length, got);
        }
        std::memcpy(out, window + (at - windowStart), static_cast<std::size_t>(length));
        return length;
    }

    // pread may deliver part of what was asked or be interrupted by a signal, so it is repeated
    // until the length is filled or the file ends. Reaching the end is not an error: the count is
    // just smaller.
    std::int64_t Pread(char* out, std::int64_t length, std::int64_t at) {
        std::int64_t done = 0;
        while (done < length) {
            const ssize_t got =
                ::pread(descriptor, out + done, static_cast<std::size_t>(length - done), at + done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                zip_error_set(&error, ZIP_ER_READ, errno);
                return -1;
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
        return done;
    }
};

zip_int64_t Command(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<Source*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // ReadAt takes a signed length; without the cap, a huge unsigned one would turn negative.
        const auto want = static_cast<std::int64_t>(std::min<zip_uint64_t>(length, INT64_MAX));
        const std::int64_t got = source->ReadAt(static_cast<char*>(data), want, source->position);
        if (got > 0) {
            source->position += got;
        }
        return got;
    }
    // The descriptor stays open, because libzip may open the source again; the free command is
    // what closes it.
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (stat == nullptr) {
            return -1;
        }
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(source->size);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK: {
        // libzip works out the target from the offset and origin in `data` and refuses one outside
        // the file, so the position stays between 0 and the size.
        const zip_int64_t at = zip_source_seek_compute_offset(
            static_cast<zip_uint64_t>(source->position), static_cast<zip_uint64_t>(source->size),
            data, length, &source->error);
        if (at < 0) {
            return -1;
        }
        source->position = at;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return source->position;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

zip_source* DescriptorSource(int descriptor, std::int64_t size, zip_error* error) {
    auto* state = new (std::nothrow) Source(descriptor, size);
    // There is no Source yet whose destructor would close the descriptor, so it is closed by hand.
    if (state == nullptr) {
        ::close(descriptor);
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return nullptr;
    }
    zip_source_t* source = zip_source_function_create(Command, state, error);
    if (source == nullptr) {
        // The destructor closes the descriptor, so on this path too the caller has nothing left to
        // close.
        delete state;
    }
    return source;
}

} // namespace charfile
