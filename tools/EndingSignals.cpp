// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndingSignals.h"

#include "FolderTree.h"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tools {
namespace {

struct Held {
    std::mutex lock;
    std::vector<std::pair<int, std::string>> folders;
};

// Never destroyed: a signal may come while the process ends.
Held& TheHeld() {
    static Held* held = new Held;
    return *held;
}

// Those acstool was not started to ignore (nohup ignores SIGHUP): they stay ignored.
sigset_t Ending() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&ending, signal);
        }
    }
    return ending;
}

[[noreturn]] void Take(sigset_t ending) {
    int signal = 0;
    while (sigwait(&ending, &signal) != 0) {
    }
    Held& held = TheHeld();
    // Kept to the end, so that no staging is let go or taken while these go.
    held.lock.lock();
    for (const auto& [at, name] : held.folders) {
        // Entries written into a folder wait for the lock; an archive written through its path
        // goes on meanwhile: what it wrote after a pass goes on the next, and it soon writes no
        // more, as the folder it writes into is gone. The bound is a hang's.
        for (int pass = 0; pass < 100; ++pass) {
            RemoveTree(at, name);
            if (const auto kind = KindOf(at, name); kind && !*kind) {
                break;
            }
        }
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, signal);
    pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

void TakeEndingSignals() {
    const sigset_t ending = Ending();
    if (sigisemptyset(&ending)) {
        return;
    }
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::thread(Take, ending).detach();
}

bool MakeStaging(int at, const std::string& name) {
    Held& held = TheHeld();
    const std::lock_guard guard(held.lock);
    if (mkdirat(at, name.c_str(), 0700) != 0) {
        return false;
    }
    held.folders.emplace_back(at, name);
    return true;
}

std::unique_lock<std::mutex> HoldWriting() {
    return std::unique_lock(TheHeld().lock);
}

void RemoveStaging(int at, const std::string& name) {
    Held& held = TheHeld();
    const std::lock_guard guard(held.lock);
    RemoveTree(at, name);
    std::erase(held.folders, std::pair(at, name));
}

} // namespace tools
