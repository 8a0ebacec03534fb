// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/ReadAside.h"

#include "source/FrameSource.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace engine {

Expected<std::unique_ptr<FrameSource>> ReadAside(const CharacterLoader& loader,
                                                 const std::string& path) {
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        // A thread with no event loop has nothing to answer meanwhile.
        return loader(path);
    }
    std::optional<Expected<std::unique_ptr<FrameSource>>> result;
    std::exception_ptr thrown;
    std::atomic<bool> done{false};
    std::thread reader;
    try {
        reader = std::thread([&] {
            try {
                result.emplace(loader(path));
            } catch (...) {
                thrown = std::current_exception();
            }
            done.store(true, std::memory_order_release);
            dispatcher->wakeUp();
        });
    } catch (const std::system_error&) {
        // No thread to be had: read here, as a thread with no event loop does.
        return loader(path);
    }
    // Woken at once, the loop's first turn also sends the window system what the caller changed
    // before the read (a window an unload destroyed goes then, not after the read). A wake-up
    // from the reader that comes before the wait begins still ends it.
    dispatcher->wakeUp();
    while (!done.load(std::memory_order_acquire)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    }
    reader.join();
    // The input held back meanwhile is handled at the next turn of the loop the caller returns
    // to, not at whatever event comes next.
    dispatcher->wakeUp();
    if (thrown) {
        std::rethrow_exception(thrown);
    }
    return std::move(*result);
}

} // namespace engine
