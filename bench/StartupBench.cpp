// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first frame on screen: the time from starting a program to the line it
// prints on its first paint. The program's probe and the bare window take turns, after one
// unmeasured start of each to warm the file cache, on the display in $DISPLAY.
// Usage: StartupBench RUNS PROBE BARE_WINDOW
#include "Figures.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

// Milliseconds from spawning `program` to its "painted" line; none if it never prints one.
std::optional<double> TimeToFirstPaint(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::optional<double> elapsed;
    std::string seen;
    pollfd wait{out[0], POLLIN, 0};
    while (spawned == 0 && seen.find("painted\n") == std::string::npos &&
           poll(&wait, 1, 30000) > 0) {
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find("painted\n") != std::string::npos) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    close(out[0]);
    if (spawned == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROBE BARE_WINDOW\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string probe = argv[2];
    const std::string bare = argv[3];
    std::vector<double> probeTimes;
    std::vector<double> bareTimes;
    for (int run = -1; run < runs; ++run) {
        for (const auto& [program, times] : {std::pair{&probe, &probeTimes}, {&bare, &bareTimes}}) {
            const std::optional<double> ms = TimeToFirstPaint(*program);
            if (!ms) {
                std::fprintf(stderr, "%s never painted\n", program->c_str());
                return 1;
            }
            if (run >= 0) {
                times->push_back(*ms);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    bench::Report("start-up to the character's first frame", bench::Median(probeTimes),
                  "bare Qt window's first paint", bench::Median(bareTimes), "ms",
                  "<= 1.3x baseline");
    return 0;
}
