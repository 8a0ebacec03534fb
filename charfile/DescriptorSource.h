// A libzip source that reads the first `size` bytes of an open file with pread, and serves the
// small reads that opening an archive and reading its entries' headers make (some 30 bytes
// each, with a seek between) from one window of the file read at a time: one system call per
// entry's header instead of a seek and a buffered read of each piece.
#pragma once

#include <cstdint>

struct zip_source;
struct zip_error;

namespace charfile {

// Takes `descriptor` and closes it when libzip frees the source; if the source cannot be made,
// it is closed at once and null is returned, with `error` set.
zip_source* DescriptorSource(int descriptor, std::int64_t size, zip_error* error);

} // namespace charfile
