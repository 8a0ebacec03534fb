/*
 * Shows one image in a frameless window kept on top and cut to the image's visible part, and lets
 * the left button drag it, telling the drag's start, moves and end by signals.
 */
#include "CharacterWindow.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace engine {

CharacterWindow::CharacterWindow(QSize size)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(size);
}

void CharacterWindow::ShowImage(const QImage& image) {
    image_ = image;
    QRegion shape(QBitmap::fromImage(image.createAlphaMask()));
    // An empty region would lift the mask and show the whole box; keep one pixel instead.
    if (shape.isEmpty()) {
        shape = QRegion(0, 0, 1, 1);
    }
    setMask(shape);
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Replaces the old pixels, alpha included; blending could leave the last image showing
    // through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = true;
    // Where in the window it was grabbed: a press at (130, 120) with the corner at (100, 100)
    // gives (30, 20), and a move to (150, 140) then puts the corner at (120, 120).
    grab_ = event->globalPosition().toPoint() - pos();
    emit DragStarted();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    const QPoint topLeft = event->globalPosition().toPoint() - grab_;
    move(topLeft);
    emit Dragged(topLeft);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    dragging_ = false;
    emit DragEnded();
}

} // namespace engine
