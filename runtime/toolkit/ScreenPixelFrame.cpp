// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenPixelFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's property of 32-bit values, as many as it holds up to `most`; empty when it has none.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     const char* name, xcb_atom_t type, std::uint32_t most) {
    const xcb_atom_t property = Atom(connection, name);
    if (property == XCB_ATOM_NONE) {
        return {};
    }
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether a place asked for is the client's own (static gravity) rather than its frame's.
bool PlacedByClient(xcb_connection_t* connection, xcb_window_t window) {
    constexpr std::uint32_t kHasGravity = 1U << 9;
    constexpr std::size_t kFlags = 0;
    constexpr std::size_t kGravity = 17;
    const std::vector<std::uint32_t> hints =
        Cardinals(connection, window, "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS, 18);
    return hints.size() > kGravity && (hints[kFlags] & kHasGravity) &&
           hints[kGravity] == XCB_GRAVITY_STATIC;
}

} // namespace

bool PlaceFrameInScreenPixels(QWidget& window, QPoint corner) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Qt's offscreen platform offers the interface without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.windowHandle()) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    QPoint place = corner;
    if (PlacedByClient(connection, id)) {
        // Left, right, top, bottom.
        const std::vector<std::uint32_t> frame =
            Cardinals(connection, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
        if (frame.size() != 4) {
            return false;
        }
        place += QPoint(static_cast<int>(frame[0]), static_cast<int>(frame[2]));
    }
    // On Qt's own connection, after any request of its own.
    const std::array<std::uint32_t, 2> values{static_cast<std::uint32_t>(place.x()),
                                              static_cast<std::uint32_t>(place.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    xcb_flush(connection);
    return true;
}
