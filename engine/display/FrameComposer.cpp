#include "display/FrameComposer.h"

#include <QPainter>

namespace engine {

QImage FrameComposer::Compose(const charfile::Frame& frame,
                              std::optional<charfile::MouthShape> mouth) {
    const charfile::CharacterModel& model = source_.Model();
    QImage canvas(std::max(1, model.width), std::max(1, model.height),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const charfile::ImageLayer& layer : frame.layers) {
        const QImage image = source_.Image(layer.file);
        if (!image.isNull()) {
            painter.drawImage(layer.x, layer.y, image);
        }
    }
    const auto shape = mouth ? static_cast<std::size_t>(*mouth) : model.mouths.size();
    if (frame.mouth && shape < model.mouths.size()) {
        const QImage image = source_.Image(model.mouths[shape]);
        if (!image.isNull()) {
            painter.drawImage(frame.mouth->x, frame.mouth->y, image);
        }
    }
    return canvas;
}

} // namespace engine
