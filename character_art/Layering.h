// SPDX-License-Identifier: GPL-3.0-or-later
// Frames as layers, found by comparing pixels: a picture is drawn as a small image of what
// differs laid over an earlier picture where that gives it back exactly and in fewer bytes, and
// kept whole otherwise. New art gets it with no list of which frames share what.
#pragma once

#include "FrameRenderer.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <optional>
#include <vector>

namespace characters {

// A picture at both scales, premultiplied and cropped: `single` at `place` in the frame,
// `twice` at twice that in the 2× frame, its PNG files as written.
struct Picture {
    QImage single;
    QImage twice;
    QPoint place;
    QByteArray png;
    QByteArray png2x;
};

// A drawn frame cut to what it covers at either scale (a faint edge of the 2× drawing may lie
// where its 1× image has nothing left); empty where it covers nothing.
Picture Cropped(const Drawn& frame);

// The difference laid over a whole picture, the `beneath`-th one kept.
struct Layer {
    int beneath = -1;
    Picture picture;
};

class Layering {
public:
    explicit Layering(QSize frame) : frame_(frame) {}

    // `picture` as a layer over one of the whole pictures before it, or none: then it is kept
    // whole, as the next of them.
    std::optional<Layer> Lay(const Picture& picture);

private:
    std::vector<float> Coarse(const Picture& picture) const;

    QSize frame_;
    std::vector<Picture> whole_;
    std::vector<std::vector<float>> coarse_;
};

} // namespace characters
