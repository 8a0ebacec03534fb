// SPDX-License-Identifier: GPL-3.0-or-later
// The character's own window: frameless, always on top, shaped from the frame's alpha so that
// nothing but the character is drawn. On a composited desktop it blends with what lies behind;
// without a compositor partial alpha is dithered into the shape (AlphaShape), and it follows the
// desktop as a compositor starts or stops. It reports clicks and drags with the mouse; whoever
// shows it moves it.
// On X each frame is made once into a pixmap and a shape on the server (ServerFrames) and shown
// by a shape request and a copy; Qt paints nothing of it. Elsewhere Qt paints the frame and
// shapes the window.
#pragma once

#include "display/AlphaShape.h"
#include "display/DisplayEvents.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>

class QPaintEngine;

namespace engine {

class ServerFrame;
class ServerWindow;

// A frame made ready for one window on the desktop as it was then.
struct WindowFrame {
    // In the window's pixels, which are the device's.
    QRect bounds;
    AlphaMode mode = AlphaMode::Blended;
    std::unique_ptr<ServerFrame> server;
    // Without a server window: what Qt paints, and the shape in the window's coordinates (not
    // its pixels').
    QImage pixels;
    QRegion shape;
};

class CharacterWindow final : public QWidget {
    Q_OBJECT

public:
    explicit CharacterWindow(QSize size);
    ~CharacterWindow() override;

    // `image`, drawn at the window's size or at its device pixel ratio times that, made ready
    // to show as the desktop shows it now.
    std::shared_ptr<const WindowFrame> Make(const QImage& image) const;
    // Shows a frame Make made; its shape and its paint change together.
    void Show(std::shared_ptr<const WindowFrame> frame);
    // Shows `image` at once (Make, then Show).
    void ShowImage(const QImage& image);
    // The pixels of the frame on show, as the window shows them (read back from the display
    // server where it holds them: for checks, not for every frame); null before any.
    QImage ShownImage() const;
    // How many frames made for it to keep: they take the display server's memory, or, where
    // Qt paints them, the program's.
    std::size_t FramesKept() const;
    bool HasFrame() const { return shown_ != nullptr; }
    // The shape on show in the window's coordinates (read back as ShownImage is).
    QRegion Shape() const;
    // Where the shown frame's pixels are, in the window's coordinates; empty when none.
    QRect ShapeBounds() const;
    // Where `frame`'s pixels are, in the window's coordinates; empty when it shows none.
    QRect Bounds(const WindowFrame& frame) const;
    AlphaMode Mode() const { return mode_; }
    // The user holds the character with the left button, dragging it or not yet.
    bool Held() const { return held_; }
    // Hidden, the window leaves its window manager's frame showing nothing.
    void setVisible(bool visible) override;

signals:
    // As DisplayEvents tells them.
    void Clicked(const engine::Pointer& pointer);
    void DoubleClicked(const engine::Pointer& pointer);
    void DragStarted(const engine::Pointer& pointer);
    // Where the user is dragging the window's top left corner.
    void Dragged(QPoint topLeft);
    void DragEnded(const engine::Pointer& pointer);
    // The user asked for the character's menu at `place` on the screen.
    void MenuAsked(QPoint place);
    // The window manager was asked to close the window; it stays open.
    void CloseAsked();
    // A compositor started or stopped: frames made before show wrongly now, and the one on
    // show is made again as soon as it can be.
    void DesktopChanged();

protected:
    QPaintEngine* paintEngine() const override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyShape();
    void FollowDesktop(bool composited);

    std::unique_ptr<ServerWindow> server_;
    AlphaMode mode_ = AlphaMode::Blended;
    std::shared_ptr<const WindowFrame> shown_;
    // Mapped since the window manager's frame was last looked for.
    bool frameDue_ = false;
    bool held_ = false;
    bool dragging_ = false;
    // The release that ends a double click clicks no more.
    bool doubled_ = false;
    QPoint pressed_;
    QPoint grab_;
};

} // namespace engine
