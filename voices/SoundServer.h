// SPDX-License-Identifier: GPL-3.0-or-later
// The module's one connection to the sound server, through libpulse's threaded main loop, which
// every output of the module shares. A connection the server has dropped (it stopped, or was
// restarted) is made again when a stream is next asked for, so that sound comes back with the
// server: Qt Multimedia's engine tried once, three seconds after a loss, and never again.
#pragma once

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>

namespace voices {

class SoundServer {
public:
    // Made at the first sound and never destroyed, so that no output outlives it.
    static SoundServer& Instance();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // The main loop's lock (for std::lock_guard), held around every call on a stream.
    void lock();
    void unlock();

    // A playback stream of 16-bit samples, named as the server lists it, connected and ready,
    // its buffer asked as `buffer`; null when the server cannot be reached now. With the lock
    // held.
    pa_stream* Open(const char* name, int sampleRate, int channels, const pa_buffer_attr& buffer,
                    pa_stream_flags_t flags);
    // Whether the stream still reaches the server. With the lock held.
    static bool Ready(pa_stream* stream);
    // Disconnects and lets go of a stream that Open gave. With the lock held.
    static void Close(pa_stream* stream);

private:
    SoundServer();
    // The connection, made now if there is none or the server dropped it.
    bool Connected();
    // Waits, the lock held, until `done` holds or a bound passes; whether it holds.
    bool WaitFor(const std::function<bool()>& done);

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
};

} // namespace voices
