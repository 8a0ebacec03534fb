// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CharacterWindow.h"

#include "display/AccessibleWindows.h"
#include "display/Floating.h"
#include "display/SelectionWatch.h"
#include "display/ServerFrames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

Pointer PointerOf(const QMouseEvent& event) {
    return {event.button(), event.modifiers(), event.globalPosition().toPoint()};
}

} // namespace

CharacterWindow::CharacterWindow(QSize size) : QWidget(nullptr, FloatingWindowFlags()) {
    // An alpha channel where the display has one, for a compositor to blend by.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(size);
    new Floating(*this);
    InstallAccessibleWindows();
    winId();
    if (const QWindow* native = windowHandle()) {
        server_ = ServerWindow::Attach(*native);
    }
    if (server_) {
        // The server paints the window from its pixmaps: Qt's backing store stays out of it.
        setAttribute(Qt::WA_PaintOnScreen);
    }
    SelectionWatch& compositing = SelectionWatch::Compositor();
    FollowDesktop(compositing.Owned());
    connect(&compositing, &SelectionWatch::Changed, this, [this](bool composited) {
        FollowDesktop(composited);
        emit DesktopChanged();
    });
}

CharacterWindow::~CharacterWindow() {
    // Destroyed on show, as when another character is opened: hidden here, while this class's
    // setVisible is still the one called, so that the frame goes as it does on any hiding.
    hide();
}

void CharacterWindow::FollowDesktop(bool composited) {
    // A window without alpha is never blended, compositor or not.
    const bool blended = composited && (!server_ || server_->HasAlpha());
    mode_ = blended ? AlphaMode::Blended : AlphaMode::Dithered;
}

std::shared_ptr<const WindowFrame> CharacterWindow::Make(const QImage& image) const {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)),
                       static_cast<int>(std::lround(height() * ratio)));
    // A frame drawn at a whole fraction of the pixels is doubled (or more) as it is, crisp;
    // any other size is smoothed.
    const bool whole = pixels.width() % std::max(1, image.width()) == 0 &&
                       pixels.height() % std::max(1, image.height()) == 0;
    const QImage sized = image.size() == pixels ? image
                                                : image.scaled(pixels, Qt::IgnoreAspectRatio,
                                                               whole ? Qt::FastTransformation
                                                                     : Qt::SmoothTransformation);
    ShapedFrame shaped = ShapeFrame(sized, mode_);
    auto frame = std::make_shared<WindowFrame>();
    frame->bounds = shaped.bounds;
    frame->mode = mode_;
    if (server_) {
        frame->server = server_->Upload(shaped);
    } else {
        frame->shape = MaskRegion(CoveringMask(shaped.mask, size()));
        frame->pixels = std::move(shaped.pixels);
        frame->pixels.setDevicePixelRatio(ratio);
    }
    return frame;
}

void CharacterWindow::Show(std::shared_ptr<const WindowFrame> frame) {
    // The same picture again (another frame that draws it): the window shows it already.
    if (frame == shown_) {
        return;
    }
    shown_ = std::move(frame);
    if (server_) {
        server_->Show(*shown_->server, shown_->mode == AlphaMode::Blended);
        return;
    }
    ApplyShape();
    update();
}

void CharacterWindow::ShowImage(const QImage& image) {
    Show(Make(image));
}

std::size_t CharacterWindow::FramesKept() const {
    const qreal ratio = devicePixelRatioF();
    const double bytes = std::max(1, width()) * std::max(1, height()) * 4.0 * ratio * ratio;
    const double budget = server_ ? 32 << 20 : 2 << 20;
    return std::max<std::size_t>(16, static_cast<std::size_t>(budget / bytes));
}

QImage CharacterWindow::ShownImage() const {
    if (!shown_) {
        return {};
    }
    return server_ ? server_->Read(*shown_->server) : shown_->pixels;
}

QRegion CharacterWindow::Shape() const {
    if (!shown_) {
        return {};
    }
    return server_ ? MaskRegion(CoveringMask(server_->ReadMask(*shown_->server), size()))
                   : shown_->shape;
}

QRect CharacterWindow::ShapeBounds() const {
    return shown_ ? Bounds(*shown_) : QRect();
}

QRect CharacterWindow::Bounds(const WindowFrame& frame) const {
    if (frame.bounds.isEmpty()) {
        return {};
    }
    const qreal ratio = devicePixelRatioF();
    const QRect& b = frame.bounds;
    return QRect(QPoint(static_cast<int>(b.left() / ratio), static_cast<int>(b.top() / ratio)),
                 QPoint(static_cast<int>(b.right() / ratio), static_cast<int>(b.bottom() / ratio)));
}

QPaintEngine* CharacterWindow::paintEngine() const {
    return server_ ? nullptr : QWidget::paintEngine();
}

void CharacterWindow::ApplyShape() {
    QWindow* native = windowHandle();
    if (!native || server_) {
        return;
    }
    // An empty mask would show the whole box; one clear pixel shows nothing instead.
    const bool empty = !shown_ || shown_->shape.isEmpty();
    native->setMask(empty ? QRegion(0, 0, 1, 1) : shown_->shape);
}

void CharacterWindow::setVisible(bool visible) {
    if (!visible && server_ && isVisible()) {
        server_->LeaveFrame();
    }
    QWidget::setVisible(visible);
}

void CharacterWindow::showEvent(QShowEvent*) {
    // The native window exists from here on, before it is mapped.
    ApplyShape();
    frameDue_ = server_ != nullptr;
}

void CharacterWindow::closeEvent(QCloseEvent* event) {
    // Closed, the window would be gone for good while the character still counts as shown;
    // whoever shows it decides what a close means.
    event->ignore();
    emit CloseAsked();
}

void CharacterWindow::paintEvent(QPaintEvent* event) {
    if (!shown_ && !frameDue_) {
        return;
    }
    if (server_) {
        // Mapped: the window manager has put the window in its frame, if it does.
        if (std::exchange(frameDue_, false)) {
            server_->FindFrame();
        }
        if (!shown_) {
            return;
        }
        // Qt's expose on mapping: the server copies from the frame it holds, nothing is uploaded.
        const qreal ratio = devicePixelRatioF();
        const QRect area = event->rect();
        server_->Repaint(
            *shown_->server,
            QRect(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                         static_cast<int>(std::floor(area.top() * ratio))),
                  QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                         static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1)));
        return;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, shown_->pixels);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
    const Pointer pointer = PointerOf(*event);
    if (event->button() == Qt::LeftButton) {
        held_ = true;
        dragging_ = false;
        pressed_ = pointer.place;
        grab_ = pointer.place - pos();
    } else if (event->button() == Qt::RightButton) {
        emit Clicked(pointer);
        emit MenuAsked(pointer.place);
    }
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!held_) {
        return;
    }
    const QPoint place = event->globalPosition().toPoint();
    if (!dragging_) {
        if ((place - pressed_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        dragging_ = true;
        emit DragStarted({Qt::LeftButton, event->modifiers(), place});
    }
    emit Dragged(place - grab_);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    const Pointer pointer = PointerOf(*event);
    // The release that ends a double click clicks no more; the right button clicked as it went
    // down.
    const bool clicks = !std::exchange(doubled_, false) && event->button() != Qt::RightButton;
    if (event->button() != Qt::LeftButton) {
        if (clicks) {
            emit Clicked(pointer);
        }
        return;
    }
    const bool held = std::exchange(held_, false);
    if (std::exchange(dragging_, false)) {
        emit DragEnded(pointer);
    } else if (held && clicks) {
        emit Clicked(pointer);
    }
}

void CharacterWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    doubled_ = true;
    emit DoubleClicked(PointerOf(*event));
}

} // namespace engine
