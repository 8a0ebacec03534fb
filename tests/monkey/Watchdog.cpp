// SPDX-License-Identifier: GPL-3.0-or-later
#include "Watchdog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Fixed buffers, so that the signal handler only reads memory and calls write().
char gDoing[1024];
// Filled once, before the handlers are installed; a longer hint is cut to 255 bytes.
char gReplay[256];

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handlers in place before ours (a sanitizer's, say): they still get every signal.
struct sigaction gPrevious[NSIG];

// Cuts the text to 1023 bytes and always ends it with a zero, so that strlen in the handler stops
// inside the buffer.
void Copy(char (&buffer)[1024], const std::string& text) {
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void Write(const char* text) {
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Takes no lock: Watch calls it with the mutex held, and a signal handler waiting for that mutex
// could hang if it had interrupted the holder.
void WriteNote(const char* what) {
    Write("\nmonkey: ");
    Write(what);
    Write(" while: ");
    Write(gDoing);
    Write("\nmonkey: replay with ");
    Write(gReplay);
    Write("\n");
}

// A fault comes again under the old handler once this one returns; an abort is raised again.
void OnFatalSignal(int signal) {
    WriteNote(signal == SIGABRT ? "aborted" : "fatal signal");
    // The old handler goes back first, so that the repeated signal reaches it and not this
    // function again.
    sigaction(signal, &gPrevious[signal], nullptr);
    if (signal == SIGABRT) {
        std::raise(signal);
    }
}

// Runs on the watching thread and not in the signal handler, since it builds strings and starts
// processes. The 30 s limit keeps a stuck gdb from holding up the abort.
void PrintStacks() {
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) {
        return;
    }
    const std::string command = "timeout 30 gdb -p " + std::to_string(getpid()) +
                                " -batch -ex 'thread apply all bt' 1>&2 2>/dev/null";
    const int ignored = std::system(command.c_str());
    (void)ignored;
}

} // namespace

Watchdog::Watchdog(std::chrono::seconds stall, const std::string& replay)
    : stall_(stall), lastBeat_(std::chrono::steady_clock::now()) {
    // Both texts are in place before the first handler is, and the thread starts last, when all it
    // reads is set.
    std::snprintf(gReplay, sizeof gReplay, "%s", replay.c_str());
    Copy(gDoing, "starting");
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) {
        sigaction(signal, &action, &gPrevious[signal]);
    }
    thread_ = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the one-second wait, so that the join returns soon.
    wake_.notify_all();
    thread_.join();
    for (const int signal : kFatalSignals) {
        sigaction(signal, &gPrevious[signal], nullptr);
    }
}

void Watchdog::Beat(const std::string& doing) {
    const std::lock_guard lock(mutex_);
    lastBeat_ = std::chrono::steady_clock::now();
    Copy(gDoing, doing);
}

std::string Watchdog::Doing() {
    const std::lock_guard lock(mutex_);
    return gDoing;
}

void Watchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // An early wake-up does no harm, as both conditions are checked again. With a stall of 20
        // s, the check each second notices it after about 20 to 21 s.
        wake_.wait_for(lock, std::chrono::seconds(1));
        if (!stopping_ && std::chrono::steady_clock::now() - lastBeat_ > stall_) {
            WriteNote(("no progress for " + std::to_string(stall_.count()) + " s").c_str());
            PrintStacks();
            // This raises SIGABRT, so OnFatalSignal adds a second note and passes the signal on to
            // the earlier handler.
            std::abort();
        }
    }
}
