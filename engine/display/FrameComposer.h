// Draws a frame from its image layers, and the mouth over it while the character speaks.
#pragma once

#include "display/FrameSource.h"

#include <QImage>

#include <optional>

namespace engine {

class FrameComposer {
public:
    explicit FrameComposer(FrameSource& source) : source_(source) {}

    // A frame-sized image; layers that cannot be decoded are left out.
    QImage Compose(const charfile::Frame& frame, std::optional<charfile::MouthShape> mouth);

private:
    FrameSource& source_;
};

} // namespace engine
