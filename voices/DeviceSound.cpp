// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/DeviceSound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace voices {
namespace {

class DeviceSoundChannel final : public SoundChannel {
public:
    ~DeviceSoundChannel() override {
        if (sink_) {
            sink_->stop();
        }
    }

    void Play(const QByteArray& pcm, int sampleRate, int channels) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return;
        }
        if (sink_) {
            sink_->stop();
        }
        buffer_.close();
        buffer_.setData(pcm);
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->start(&buffer_);
    }

private:
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
};

} // namespace

std::unique_ptr<SoundChannel> NewDeviceSoundChannel() {
    return std::make_unique<DeviceSoundChannel>();
}

} // namespace voices
