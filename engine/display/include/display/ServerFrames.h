// SPDX-License-Identifier: GPL-3.0-or-later
// Frames kept on the X server: each one a pixmap of the window's depth and a 1-bit pixmap of
// its shape, uploaded once. Showing one is a shape request and a copy in one flush: no round
// trip, no upload, no event back, and the shape and the paint change together. Qt's own
// connection carries it.
#pragma once

#include "display/AlphaShape.h"

#include <QRect>
#include <QWindow>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace engine {

class ServerFrame {
public:
    ServerFrame(xcb_connection_t* connection, std::uint32_t pixels, std::uint32_t mask, QSize size)
        : connection_(connection), pixels_(pixels), mask_(mask), size_(size) {}
    ~ServerFrame();
    ServerFrame(const ServerFrame&) = delete;
    ServerFrame& operator=(const ServerFrame&) = delete;

    std::uint32_t Pixels() const { return pixels_; }
    std::uint32_t Mask() const { return mask_; }
    QSize Size() const { return size_; }

private:
    xcb_connection_t* connection_;
    std::uint32_t pixels_;
    std::uint32_t mask_;
    QSize size_;
};

class ServerWindow {
public:
    // The X side of `window`, a native window Qt made on an X server; none where frames cannot
    // be kept on the server this way (another platform, or pixels laid out unlike Qt's).
    static std::unique_ptr<ServerWindow> Attach(const QWindow& window);
    ~ServerWindow();
    ServerWindow(const ServerWindow&) = delete;
    ServerWindow& operator=(const ServerWindow&) = delete;

    // A window of 32 bits a pixel, which a compositor blends by its alpha.
    bool HasAlpha() const { return depth_ == 32; }
    std::unique_ptr<ServerFrame> Upload(const ShapedFrame& frame);
    // Shapes the window to `frame` and paints it: blended by a compositor, or cut out by its
    // shape.
    void Show(const ServerFrame& frame, bool blended);
    // Paints `area` (in pixels) again from `frame`, as after an expose.
    void Repaint(const ServerFrame& frame, const QRect& area);
    // The pixels of `frame` and its shape, read back with a round trip each.
    QImage Read(const ServerFrame& frame) const;
    QImage ReadMask(const ServerFrame& frame) const;
    // Before the window is unmapped: the window manager's frame would show its own background
    // until the manager hears of it; shaped to nothing, it shows nothing. Mapped again, the
    // window is in a frame looked for afresh.
    void LeaveFrame();
    // Finds the frame the window manager put the window in, once it is mapped: the frame's
    // shape is set with the window's, as a manager sets it only after it hears of the change.
    void FindFrame();

private:
    // `events`: what the window's events were asked to be.
    ServerWindow(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth,
                 std::uint32_t events);
    QImage Read(std::uint32_t pixmap, QSize size, QImage::Format format) const;
    // Shapes the window and its frame: by `mask` for input (blended) or what is seen; by
    // nothing at all for no mask. Afresh, it sets what it would otherwise know is set.
    void Shape(bool blended, std::uint32_t mask, bool afresh);
    void Put(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth, const QImage& image);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint8_t depth_;
    std::uint32_t gc_;
    // The window manager's frame around the window, when it is just the window's size.
    std::uint32_t frame_ = 0;
    // The shape set last.
    bool blended_ = false;
    std::uint32_t shownMask_ = 0;
    // For the 1-bit shapes; made with the first.
    std::uint32_t maskGc_ = 0;
};

} // namespace engine
