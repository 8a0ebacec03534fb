// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundServer.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>

namespace voices {
namespace {

// A bound on a server that does not answer (one stopped, say), never a measure: one that runs
// answers in a few milliseconds. The thread that asked waits as long.
constexpr pa_usec_t kAnswerBound = 2 * PA_USEC_PER_SEC;

// Runs on the main loop's thread and only wakes WaitFor, which reads the new state for itself.
void ContextChanged(pa_context*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void StreamChanged(pa_stream*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Lives on the stack of WaitFor, which frees the timer pointing to it before returning.
struct Bound {
    pa_threaded_mainloop* loop;
    bool passed = false;
};

void BoundPassed(pa_mainloop_api*, pa_time_event*, const timeval*, void* bound) {
    auto* passed = static_cast<Bound*>(bound);
    passed->passed = true;
    pa_threaded_mainloop_signal(passed->loop, 0);
}

} // namespace

SoundServer& SoundServer::Instance() {
    static SoundServer* const server = new SoundServer;
    return *server;
}

SoundServer::SoundServer() : loop_(pa_threaded_mainloop_new()) {
    pa_threaded_mainloop_start(loop_);
}

void SoundServer::lock() {
    pa_threaded_mainloop_lock(loop_);
}

void SoundServer::unlock() {
    pa_threaded_mainloop_unlock(loop_);
}

bool SoundServer::WaitFor(const std::function<bool()>& done) {
    Bound bound{loop_};
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), kAnswerBound);
    // The timer signals the loop even if the server stays silent, so the wait below cannot last
    // past the bound.
    pa_time_event* event = api->time_new(api, &when, BoundPassed, &bound);
    while (!done() && !bound.passed) {
        // Gives up the lock while it waits, so that the callbacks can run. The loop has one signal
        // for all its streams, so a wake may concern another one and `done` is asked again.
        pa_threaded_mainloop_wait(loop_);
    }
    api->time_free(event);
    // Asked once more, so that an answer arriving together with the bound still counts.
    return done();
}

bool SoundServer::Connected() {
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) {
        return true;
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    const QByteArray name = QCoreApplication::instance()
                                ? QCoreApplication::applicationName().toUtf8()
                                : QByteArrayLiteral("familiar");
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name.constData());
    if (!context_) {
        return false;
    }
    // Set before connecting, since WaitFor depends on these signals to notice a change before its
    // bound.
    pa_context_set_state_callback(context_, ContextChanged, loop_);
    const auto state = [this] { return pa_context_get_state(context_); };
    // The wait also ends on a failed or terminated context, to report a refusal at once instead of
    // after the full bound. Its success therefore does not mean a connection, and the state is
    // compared again at the end.
    const bool ready =
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0 &&
        WaitFor([&] { return state() == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state()); }) &&
        state() == PA_CONTEXT_READY;
    // Forgets the failed attempt, so that the next Open starts from a new context.
    if (!ready) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    return ready;
}

pa_stream* SoundServer::Open(const char* name, int sampleRate, int channels,
                             const pa_buffer_attr& buffer, pa_stream_flags_t flags) {
    // Checked before the casts below, which would narrow silently: 257 channels would become 1.
    if (sampleRate <= 0 || channels <= 0 || channels > static_cast<int>(PA_CHANNELS_MAX)) {
        return nullptr;
    }
    const pa_sample_spec sound{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate),
                               static_cast<std::uint8_t>(channels)};
    if (!pa_sample_spec_valid(&sound) || !Connected()) {
        return nullptr;
    }
    pa_stream* stream = pa_stream_new(context_, name, &sound, nullptr);
    if (!stream) {
        return nullptr;
    }
    pa_stream_set_state_callback(stream, StreamChanged, loop_);
    const auto settled = [stream] {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    };
    // The wait ends on failure as well as on readiness, hence the Ready check. Whichever step
    // fails, the stream is released here and the caller gets only null.
    if (pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr, nullptr) < 0 ||
        !WaitFor(settled) || !Ready(stream)) {
        Close(stream);
        return nullptr;
    }
    return stream;
}

bool SoundServer::Ready(pa_stream* stream) {
    return stream && pa_stream_get_state(stream) == PA_STREAM_READY;
}

// The callbacks come off first, so that none reaches the stream's owner during or after the
// disconnect. The unref then gives up the reference made in Open, and the pointer must not be used
// again.
void SoundServer::Close(pa_stream* stream) {
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

} // namespace voices
