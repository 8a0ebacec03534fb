// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/FrameComposer.h"

#include <QPainter>

namespace engine {

// Without a mouth shape the index becomes one past the last picture, so silence and a shape the
// model has no picture for fail the same test. The result points into model_.mouths and is not a
// copy.
const std::string* FrameComposer::MouthEntry(const charfile::Frame& frame,
                                             std::optional<charfile::MouthShape> mouth) const {
    const auto shape = mouth ? static_cast<std::size_t>(*mouth) : model_.mouths.size();
    if (!frame.mouth || shape >= model_.mouths.size()) {
        return nullptr;
    }
    return &model_.mouths[shape];
}

std::vector<std::string> FrameComposer::Entries(const charfile::Frame& frame,
                                                std::optional<charfile::MouthShape> mouth) const {
    // Lists the names Compose asks `images` for, in the same order. A file used by two layers is
    // listed twice.
    std::vector<std::string> entries;
    for (const charfile::ImageLayer& layer : frame.layers) {
        entries.push_back(layer.file);
    }
    if (const std::string* entry = MouthEntry(frame, mouth)) {
        entries.push_back(*entry);
    }
    return entries;
}

QImage FrameComposer::Compose(const charfile::Frame& frame,
                              std::optional<charfile::MouthShape> mouth, const Images& images,
                              int scale) const {
    // At least one pixel each way, as a painter cannot open an empty image. A width of 128 at
    // scale 2 makes 256 device pixels.
    QImage canvas(std::max(1, model_.width) * scale, std::max(1, model_.height) * scale,
                  QImage::Format_ARGB32_Premultiplied);
    // Offsets stay in the frame's own pixels; each device pixel takes an image's own.
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const charfile::ImageLayer& layer : frame.layers) {
        painter.drawImage(layer.x, layer.y, images(layer.file));
    }
    // Drawn last, to lie over the layers. MouthEntry gives an entry only if frame.mouth is set.
    if (const std::string* entry = MouthEntry(frame, mouth)) {
        painter.drawImage(frame.mouth->x, frame.mouth->y, images(*entry));
    }
    return canvas;
}

} // namespace engine
