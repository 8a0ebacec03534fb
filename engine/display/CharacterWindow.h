// The character's own window: frameless, always on top, translucent, shaped from the frame's
// alpha so that nothing but the character is drawn. It reports drags with the mouse; whoever
// shows it moves it. The shape is set on the native window rather than as the widget's mask: a
// widget's mask clips every paint to a region of many rectangles, which Qt blends span by span
// on its thread pool.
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
    // The shape on the display server: the opaque pixels of the image shown.
    const QRegion& Shape() const { return shape_; }
    bool Dragging() const { return dragging_; }

signals:
    void DragStarted();
    // Where the user is dragging the window's top left corner.
    void Dragged(QPoint topLeft);
    void DragEnded();
    // The window manager was asked to close the window; it stays open.
    void CloseAsked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyShape();

    QImage image_;
    QRegion shape_;
    bool dragging_ = false;
    QPoint grab_;
};

} // namespace engine
