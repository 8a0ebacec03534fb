// The shape of a frame: the pixels a user sees, read straight from the image's alpha.
#pragma once

#include <QImage>
#include <QRegion>

namespace engine {

// Pixels with at least half their alpha, as rectangles banded row by row (equal rows merged);
// an empty region when nothing is that opaque.
QRegion AlphaShape(const QImage& image);

} // namespace engine
