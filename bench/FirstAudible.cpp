// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstAudible.h"

#include "voices/LeadTrimmer.h"

#include <QEventLoop>

#include <dlfcn.h>
#include <pulse/stream.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<Clock::rep> gStart{0};
// Zero means that no audible sample has been written since StartTiming; only then does a write
// examine its samples.
std::atomic<Clock::rep> gAudible{0};
std::atomic<QEventLoop*> gWaiting{nullptr};
// Guards gLead, which StartTiming clears while another thread may be writing.
std::mutex gMutex;
std::optional<voices::LeadTrimmer> gLead;

} // namespace

namespace bench {

void StartTiming() {
    {
        std::lock_guard lock(gMutex);
        gLead.reset();
    }
    gAudible = 0;
    gStart = Clock::now().time_since_epoch().count();
}

double FirstAudibleMs() {
    const Clock::rep audible = gAudible.load();
    return audible
               ? std::chrono::duration<double, std::milli>(Clock::duration(audible - gStart.load()))
                     .count()
               : -1;
}

void QuitOnAudible(QEventLoop* loop) {
    gWaiting = loop;
}

} // namespace bench

// Both the floors' pa_simple and the program's sound output write through here: 16-bit mono.
extern "C" int pa_stream_write(pa_stream* stream, const void* data, size_t bytes,
                               pa_free_cb_t freeData, int64_t offset, pa_seek_mode_t seek) {
    using Write = int (*)(pa_stream*, const void*, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t);
    // RTLD_NEXT finds the definition after this one, libpulse's; calling the function by name
    // would recurse into this one.
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    const pa_sample_spec* sound = pa_stream_get_sample_spec(stream);
    bool began = false;
    if (sound && sound->format == PA_SAMPLE_S16LE && sound->channels == 1 && gAudible.load() == 0) {
        std::lock_guard lock(gMutex);
        // Made at the run's first write, because the rate is known only from the stream.
        if (!gLead) {
            gLead.emplace(static_cast<int>(sound->rate), true);
        }
        const bool inLead = gLead->InLead();
        // Two bytes a sample: 960 bytes are 480 samples. Only the trimmer's state matters here,
        // and the stream still gets the data whole.
        gLead->Pass({static_cast<const std::int16_t*>(data), bytes / 2});
        // True only for the write during which the lead ended.
        began = inLead && !gLead->InLead();
    }
    const int result = real(stream, data, bytes, freeData, offset, seek);
    Clock::rep none = 0;
    // If two writes get here, the exchange succeeds only for the one that still finds zero, so the
    // first time stands and the loop is told once.
    if (began && gAudible.compare_exchange_strong(none, Clock::now().time_since_epoch().count())) {
        if (QEventLoop* loop = gWaiting.load()) {
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    }
    return result;
}
