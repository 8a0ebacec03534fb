// SPDX-License-Identifier: GPL-3.0-or-later
// Slow storage for the benchmarks and the tests, preloaded (LD_PRELOAD): every pread of a file
// whose path ends in FAMILIAR_SLOW_READ_SUFFIX (.acs, every character file, when unset) first
// sleeps FAMILIAR_SLOW_READ_MS milliseconds, as a file system that adds that much to each read
// would. At exit it says on stderr how many reads it held up.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

using Pread = ssize_t (*)(int, void*, size_t, off_t);

std::atomic<long> gHeldUp{0};

bool IsSlow(int descriptor) {
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path);
    static const std::string_view suffix = [] {
        const char* value = std::getenv("FAMILIAR_SLOW_READ_SUFFIX");
        return value ? value : ".acs";
    }();
    return length > 0 && std::string_view(path, static_cast<size_t>(length)).ends_with(suffix);
}

void HoldUp(int descriptor) {
    static const long delayMs = [] {
        const char* value = std::getenv("FAMILIAR_SLOW_READ_MS");
        return value ? std::atol(value) : 0L;
    }();
    if (delayMs > 0 && IsSlow(descriptor)) {
        ++gHeldUp;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
}

struct Report {
    ~Report() { std::fprintf(stderr, "slow reads: %ld reads held up\n", gHeldUp.load()); }
} gReport;

} // namespace

extern "C" ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread"));
    HoldUp(descriptor);
    return real(descriptor, buffer, count, offset);
}

extern "C" ssize_t pread64(int descriptor, void* buffer, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread64"));
    HoldUp(descriptor);
    return real(descriptor, buffer, count, offset);
}
