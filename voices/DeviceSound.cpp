// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/DeviceSound.h"

#include "SoundServer.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace voices {
namespace {

class DeviceSoundChannel final : public SoundChannel {
public:
    ~DeviceSoundChannel() override { Stop(); }

    void Play(const QByteArray& pcm, int sampleRate, int channels) override {
        Stop();
        SoundServer& server = SoundServer::Instance();
        const std::lock_guard lock(server);
        pcm_ = pcm;
        written_ = 0;
        frameBytes_ = static_cast<std::size_t>(std::max(channels, 1)) * sizeof(std::int16_t);
        const auto none = static_cast<std::uint32_t>(-1);
        // Played once the whole of a short sound is there, or the server's buffer of a long one.
        const pa_buffer_attr buffer{none, none, static_cast<std::uint32_t>(pcm_.size()), none,
                                    none};
        sink_ = server.Open("sound", sampleRate, channels, buffer, PA_STREAM_NOFLAGS);
        if (!sink_) {
            return;
        }
        pa_stream_set_write_callback(sink_, Wanted, this);
        Write(pa_stream_writable_size(sink_));
    }

private:
    // On the server's thread, its lock held: the server takes `bytes` more.
    static void Wanted(pa_stream*, std::size_t bytes, void* channel) {
        static_cast<DeviceSoundChannel*>(channel)->Write(bytes);
    }

    void Write(std::size_t bytes) {
        // Whole frames only, as the server takes them.
        const std::size_t count =
            std::min<std::size_t>(bytes, static_cast<std::size_t>(pcm_.size() - written_)) /
            frameBytes_ * frameBytes_;
        if (count > 0 && pa_stream_write(sink_, pcm_.constData() + written_, count, nullptr, 0,
                                         PA_SEEK_RELATIVE) == 0) {
            written_ += static_cast<qsizetype>(count);
        }
    }

    // A new sound cuts off the one before.
    void Stop() {
        if (sink_) {
            const std::lock_guard lock(SoundServer::Instance());
            SoundServer::Close(sink_);
            sink_ = nullptr;
        }
    }

    pa_stream* sink_ = nullptr;
    QByteArray pcm_;
    qsizetype written_ = 0;
    std::size_t frameBytes_ = sizeof(std::int16_t);
};

} // namespace

std::unique_ptr<SoundChannel> NewDeviceSoundChannel() {
    return std::make_unique<DeviceSoundChannel>();
}

} // namespace voices
