// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the main thread from a thread of its own: when it makes no progress for `stall`, the
// watchdog says what it was doing, prints every thread's stack when gdb is at hand, and aborts.
// A fatal signal prints the same note before the process dies.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    // `replay` is printed with every note: how to run the same sequence again.
    Watchdog(std::chrono::seconds stall, const std::string& replay);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

    // Marks progress; `doing` is what the main thread starts now.
    void Beat(const std::string& doing);
    // What the main thread said it started last.
    std::string Doing();

private:
    void Watch();

    const std::chrono::seconds stall_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point lastBeat_;
    bool stopping_ = false;
    std::thread thread_;
};
