// A stream's samples as a read-only sequential device, for an audio sink to pull from. When
// synthesis has not caught up it has nothing to give for a moment, as a slow source would.
#pragma once

#include "voices/PcmStream.h"

#include <QIODevice>

namespace voices {

class StreamDevice final : public QIODevice {
public:
    explicit StreamDevice(const PcmStream& stream);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

    // Samples read so far.
    std::int64_t Taken() const { return taken_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const PcmStream& stream_;
    std::int64_t taken_ = 0;
};

} // namespace voices
