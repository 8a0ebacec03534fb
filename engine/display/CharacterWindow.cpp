#include "display/CharacterWindow.h"

#include "display/AlphaShape.h"
#include "display/Desktop.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace engine {

CharacterWindow::CharacterWindow(QSize size) : QWidget(nullptr, FloatingWindowFlags()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(size);
}

void CharacterWindow::ShowImage(const QImage& image) {
    ShowImage(image, AlphaShape(image));
}

void CharacterWindow::ShowImage(const QImage& image, const QRegion& shape) {
    image_ = image;
    // An empty region would lift the mask and show the whole box; keep one pixel instead.
    const QRegion shown = shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape;
    // A blink leaves the shape as it was, and the display server need not hear of it.
    if (shown != shape_) {
        shape_ = shown;
        ApplyShape();
    }
    // Pixels outside the shape are not on screen, so only the shape's box is painted afresh.
    update(shape_.boundingRect());
}

void CharacterWindow::ApplyShape() {
    if (QWindow* native = windowHandle()) {
        native->setMask(shape_);
    }
}

void CharacterWindow::showEvent(QShowEvent*) {
    // The native window exists from here on, before it is mapped.
    ApplyShape();
}

void CharacterWindow::closeEvent(QCloseEvent* event) {
    // Closed, the window would be gone for good while the character still counts as shown;
    // whoever shows it decides what a close means.
    event->ignore();
    emit CloseAsked();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = true;
    grab_ = event->globalPosition().toPoint() - pos();
    emit DragStarted();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    emit Dragged(event->globalPosition().toPoint() - grab_);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    dragging_ = false;
    emit DragEnded();
}

} // namespace engine
