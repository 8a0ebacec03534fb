// The character's own window: frameless, always on top, translucent, shaped from the frame's
// alpha so that nothing but the character is drawn, and dragged with the mouse.
#pragma once

#include <QImage>
#include <QWidget>

namespace engine {

class CharacterWindow final : public QWidget {
    Q_OBJECT

public:
    explicit CharacterWindow(QSize size);

    // Shows `image` and shapes the window to its opaque pixels.
    void ShowImage(const QImage& image);
    // The same with the image's shape (its AlphaShape) worked out already.
    void ShowImage(const QImage& image, const QRegion& shape);
    const QImage& Image() const { return image_; }
    bool Dragging() const { return dragging_; }

signals:
    void DragStarted();
    void Dragged(QPoint topLeft);
    void DragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool dragging_ = false;
    QPoint grab_;
};

} // namespace engine
