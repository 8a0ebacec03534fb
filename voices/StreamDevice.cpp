/*
 * Hands a stream's samples to its puller as bytes, keeping its own read position in whole samples;
 * reading does not consume them from the stream.
 */
#include "StreamDevice.h"

#include <cstring>
#include <vector>

namespace voices {

StreamDevice::StreamDevice(const PcmStream& stream) : stream_(stream) {
    open(QIODevice::ReadOnly);
}

qint64 StreamDevice::bytesAvailable() const {
    const std::int64_t samples = stream_.Written() - taken_;
    return samples * static_cast<qint64>(sizeof(std::int16_t)) + QIODevice::bytesAvailable();
}

bool StreamDevice::atEnd() const {
    return stream_.Ended() && taken_ >= stream_.Written();
}

qint64 StreamDevice::readData(char* data, qint64 maxSize) {
    // An odd size is rounded down so that no sample is split: 5 bytes make room for 2 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(maxSize) / sizeof(std::int16_t));
    const std::size_t count = stream_.Read(taken_, samples);
    std::memcpy(data, samples.data(), count * sizeof(std::int16_t));
    taken_ += static_cast<std::int64_t>(count);
    return static_cast<qint64>(count * sizeof(std::int16_t));
}

} // namespace voices
