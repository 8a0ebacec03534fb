// SPDX-License-Identifier: GPL-3.0-or-later
// What a 2x frame's buffer (256x320 pixels of 4 bytes, 320 KiB) costs to allocate, fill and
// free: under glibc's own bound for blocks given mappings of their own, which it raises to the
// largest such block freed, and with the bound fixed at 256 KiB by mallopt before the first
// allocation, so that every such block is mapped and unmapped anew. Each round runs in a child
// of its own, the two settings in turn, since the setting and the heap it leaves last.
#include "Figures.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kFrameBytes = 256 * 320 * 4;
constexpr int kRounds = 21;
constexpr int kBlocksPerRound = 200;

// Through a volatile pointer, so that the compiler keeps the block and its filling.
char* volatile sink = nullptr;

// One block's cost in microseconds, in a child process; 0 if it failed.
double Round(bool fixedBound) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (fixedBound) {
            mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int block = 0; block < kBlocksPerRound; ++block) {
            char* frame = static_cast<char*>(std::malloc(kFrameBytes));
            std::memset(frame, block, kFrameBytes);
            sink = frame;
            std::free(sink);
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        const double each = took.count() / kBlocksPerRound;
        const bool written = ::write(pipe[1], &each, sizeof each) == sizeof each;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    double each = 0;
    if (child < 0 || ::read(pipe[0], &each, sizeof each) != sizeof each) {
        each = 0;
    }
    ::close(pipe[0]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return each;
}

} // namespace

int main() {
    std::vector<double> own;
    std::vector<double> fixed;
    for (int round = 0; round < kRounds; ++round) {
        own.push_back(Round(false));
        fixed.push_back(Round(true));
    }
    bench::ReportRange("2x frame allocated, filled, freed (256 KiB)", fixed, "glibc's own bound",
                       own, "us", "-");
    return 0;
}
