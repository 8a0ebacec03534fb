// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ServerFrames.h"

#include <QGuiApplication>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr bool kLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

// Whether the server lays out pixels of `depth` and 1-bit pixmaps as QImage does: 32 bits a
// pixel in the host's byte order, and bitmaps least significant bit first with 32-bit rows.
bool LaidOutAsQt(const xcb_setup_t* setup, std::uint8_t depth) {
    const std::uint8_t order =
        kLittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    // Rows are sent and read back as raw bytes with no conversion, so any difference in layout has
    // to be refused here.
    if (setup->image_byte_order != order ||
        setup->bitmap_format_bit_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        setup->bitmap_format_scanline_pad != 32) {
        return false;
    }
    // Both stay false unless the server lists a matching format. Depth 24 passes when stored in 32
    // bits a pixel, but not when packed into 24.
    bool pixels = false;
    bool bitmaps = false;
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            pixels = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
        }
        if (format.data->depth == 1) {
            bitmaps = format.data->bits_per_pixel == 1 && format.data->scanline_pad == 32;
        }
    }
    return pixels && bitmaps;
}

} // namespace

// Owns both pixmaps, so it must be destroyed while the connection is still open.
ServerFrame::~ServerFrame() {
    xcb_free_pixmap(connection_, pixels_);
    xcb_free_pixmap(connection_, mask_);
}

// Gives null without X11, without a native window, when a query fails or when the pixel layouts
// differ, so the result must be checked.
std::unique_ptr<ServerWindow> ServerWindow::Attach(const QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || window.winId() == 0) {
        return nullptr;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Once, when the window is made: its depth is what Qt chose for it, and the events Qt asked
    // of it.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, id);
    // Both requests go out before either reply is waited for, which costs one round trip instead
    // of two.
    const xcb_get_window_attributes_cookie_t attributesAsked =
        xcb_get_window_attributes(connection, id);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, geometryAsked, nullptr), &std::free);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, attributesAsked, nullptr), &std::free);
    if (!geometry || !attributes || !LaidOutAsQt(xcb_get_setup(connection), geometry->depth)) {
        return nullptr;
    }
    return std::unique_ptr<ServerWindow>(
        new ServerWindow(connection, id, geometry->depth, attributes->your_event_mask));
}

ServerWindow::ServerWindow(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth,
                           std::uint32_t events)
    : connection_(connection), window_(window), depth_(depth), gc_(xcb_generate_id(connection)) {
    // Otherwise each copy from a pixmap would send an exposure or no-exposure event back.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The server paints what a change of shape, a move or another window uncovers from the
    // window's background, which is the frame on show: no expose comes back for each frame.
    // Qt learns that the window is seen from its mapping.
    const std::uint32_t withoutExposes = events & ~std::uint32_t{XCB_EVENT_MASK_EXPOSURE};
    // Setting the mask replaces this client's whole selection, so the other events Qt chose are
    // passed along with it.
    xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &withoutExposes);
    // An empty shape: the window neither shows nor takes clicks until the first Show().
    Shape(false, XCB_NONE, true);
    xcb_flush(connection_);
}

ServerWindow::~ServerWindow() {
    xcb_free_gc(connection_, gc_);
    // The mask's context exists only after a first Upload().
    if (maskGc_) {
        xcb_free_gc(connection_, maskGc_);
    }
}

void ServerWindow::Put(std::uint32_t drawable, std::uint32_t gc, std::uint8_t depth,
                       const QImage& image) {
    // A request holds at most the server's maximum length: large frames go in bands of rows.
    constexpr std::uint32_t kHeader = 24;
    // The server counts this length in units of four bytes.
    const std::uint32_t most = xcb_get_maximum_request_length(connection_) * 4u;
    const auto stride = static_cast<std::uint32_t>(image.bytesPerLine());
    // With a limit of 262140 bytes and rows of 2000, a band holds 131 rows, so 300 rows go as 131,
    // 131 and 38. At least one row a band keeps the loop advancing. The image must not be null, as
    // its stride is the divisor.
    const int rows = std::max<int>(1, static_cast<int>((most - kHeader) / stride));
    for (int top = 0; top < image.height(); top += rows) {
        const int band = std::min(rows, image.height() - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc,
                      static_cast<std::uint16_t>(image.width()), static_cast<std::uint16_t>(band),
                      0, static_cast<std::int16_t>(top), 0, depth,
                      stride * static_cast<std::uint32_t>(band), image.constScanLine(top));
    }
}

std::unique_ptr<ServerFrame> ServerWindow::Upload(const ShapedFrame& frame) {
    const auto width = static_cast<std::uint16_t>(frame.pixels.width());
    const auto height = static_cast<std::uint16_t>(frame.pixels.height());
    const xcb_pixmap_t pixels = xcb_generate_id(connection_);
    // Made in the window's depth, since both a copy to the window and its background pixmap
    // require the same depth.
    xcb_create_pixmap(connection_, depth_, pixels, window_, width, height);
    Put(pixels, gc_, depth_, frame.pixels);
    const xcb_pixmap_t mask = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, 1, mask, window_, width, height);
    // A graphics context serves only drawables of the depth it was made for, so masks need one of
    // their own. It is made from the first mask and kept for later ones.
    if (!maskGc_) {
        maskGc_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, maskGc_, mask, 0, nullptr);
    }
    Put(mask, maskGc_, 1, frame.mask);
    return std::make_unique<ServerFrame>(connection_, pixels, mask, frame.pixels.size());
}

void ServerWindow::FindFrame() {
    // Cleared first, so that each early return below leaves no frame recorded.
    frame_ = XCB_NONE;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr),
        &std::free);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> window(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr),
        &std::free);
    // A parent that is the root means no manager's frame, and an offset means the frame has a
    // border or title at the left or top.
    if (!tree || !window || tree->parent == tree->root || window->x != 0 || window->y != 0) {
        return;
    }
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> parent(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, tree->parent), nullptr),
        &std::free);
    // Only a frame that is all window: the shape cuts nothing of the manager's own.
    if (parent && parent->width == window->width && parent->height == window->height) {
        frame_ = tree->parent;
        // Afresh, because this frame has not been given either kind of shape yet.
        Shape(blended_, shownMask_, true);
        xcb_flush(connection_);
    }
}

void ServerWindow::Shape(bool blended, std::uint32_t mask, bool afresh) {
    // The bounding shape limits what is drawn, the input shape what takes clicks. Unblended, the
    // mask goes to the first; blended, to the second. The kind not in use needs resetting only
    // when the mode changes or a window is new to this.
    const bool switched = afresh || blended != blended_;
    for (const xcb_window_t window : {window_, frame_}) {
        if (window == XCB_NONE) {
            continue;
        }
        // Blended, the window shows whole, its clear pixels clear, and the shape only lets
        // clicks through them.
        if (switched) {
            // A mask of None removes this kind of shape. Without that, the one set in the other
            // mode would go on cutting the window.
            xcb_shape_mask(connection_, XCB_SHAPE_SO_SET,
                           blended ? XCB_SHAPE_SK_BOUNDING : XCB_SHAPE_SK_INPUT, window, 0, 0,
                           XCB_NONE);
        }
        // An empty list of rectangles makes an empty region, which hides the window. A mask of
        // None would do the opposite and show it whole.
        if (mask == XCB_NONE) {
            xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                                 XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
        } else {
            xcb_shape_mask(connection_, XCB_SHAPE_SO_SET,
                           blended ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING, window, 0, 0,
                           mask);
        }
    }
    // Kept for FindFrame, which gives a frame found later the same shape. It uses the mask by its
    // id, so the frame last shown has to stay alive until another is shown.
    blended_ = blended;
    shownMask_ = mask;
}

void ServerWindow::Show(const ServerFrame& frame, bool blended) {
    // The background first, then the shape, the window's and its frame's together: what the
    // shape uncovers is painted from the new frame, the copy paints the rest, and no pixel of
    // the frame's own shows where the window's shape has left.
    const std::uint32_t background = frame.Pixels();
    xcb_change_window_attributes(connection_, window_, XCB_CW_BACK_PIXMAP, &background);
    Shape(blended, frame.Mask(), false);
    xcb_copy_area(connection_, frame.Pixels(), window_, gc_, 0, 0, 0, 0,
                  static_cast<std::uint16_t>(frame.Size().width()),
                  static_cast<std::uint16_t>(frame.Size().height()));
    // xcb buffers requests, so without a flush the new frame could wait there unseen.
    xcb_flush(connection_);
}

void ServerWindow::Repaint(const ServerFrame& frame, const QRect& area) {
    // Cut to the frame, as there are no pixels to copy beyond it. For a frame of 100 by 100, an
    // area of 50 by 50 at (80, 80) copies 20 by 20.
    const QRect inside = area & QRect(QPoint(0, 0), frame.Size());
    if (inside.isEmpty()) {
        return;
    }
    xcb_copy_area(connection_, frame.Pixels(), window_, gc_, static_cast<std::int16_t>(inside.x()),
                  static_cast<std::int16_t>(inside.y()), static_cast<std::int16_t>(inside.x()),
                  static_cast<std::int16_t>(inside.y()), static_cast<std::uint16_t>(inside.width()),
                  static_cast<std::uint16_t>(inside.height()));
    xcb_flush(connection_);
}

QImage ServerWindow::Read(std::uint32_t pixmap, QSize size, QImage::Format format) const {
    // Waits for the server to answer, unlike Show and Repaint, which only send. The last argument
    // asks for all bit planes.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0,
                                          static_cast<std::uint16_t>(size.width()),
                                          static_cast<std::uint16_t>(size.height()), ~0u),
                            nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    QImage image(size, format);
    // The server's row length is worked out from the reply: 20000 bytes for 50 rows make 400 a
    // row. Copying the shorter of the two lengths keeps within both buffers should they differ.
    const int stride = xcb_get_image_data_length(reply.get()) / std::max(1, size.height());
    for (int y = 0; y < size.height(); ++y) {
        std::memcpy(image.scanLine(y), xcb_get_image_data(reply.get()) + y * stride,
                    static_cast<std::size_t>(std::min<qsizetype>(stride, image.bytesPerLine())));
    }
    return image;
}

QImage ServerWindow::Read(const ServerFrame& frame) const {
    // Below depth 32 the pixels carry no alpha, so the fourth byte must not be read as one.
    return Read(frame.Pixels(), frame.Size(),
                depth_ == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage ServerWindow::ReadMask(const ServerFrame& frame) const {
    QImage mask = Read(frame.Mask(), frame.Size(), QImage::Format_MonoLSB);
    // The rows hold bare bits, so the colours are set here: 0 is clear, outside the shape, and 1
    // is opaque black, inside it.
    mask.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    return mask;
}

void ServerWindow::LeaveFrame() {
    if (frame_ == XCB_NONE) {
        return;
    }
    // Empties the old frame's shape so that nothing of it stays on screen. Once it is forgotten,
    // Shape acts on the window alone until FindFrame records a frame again.
    xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, frame_, 0, 0, 0, nullptr);
    frame_ = XCB_NONE;
    xcb_flush(connection_);
}

} // namespace engine
