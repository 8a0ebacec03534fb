// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Floating.h"

#include "display/Restacking.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// _NET_WM_DESKTOP's value for every workspace.
constexpr std::uint32_t kEveryWorkspace = 0xFFFFFFFF;

xcb_connection_t* XConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Asked before the window is mapped, as a window manager reads it when it takes
// the window in.
void OnEveryWorkspace(xcb_connection_t* connection, xcb_window_t window) {
    static const xcb_atom_t desktop = [connection] {
        constexpr char kName[] = "_NET_WM_DESKTOP";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    if (desktop != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL,
                            32, 1, &kEveryWorkspace);
    }
}

} // namespace

Qt::WindowFlags FloatingWindowFlags() {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // XWayland names its outputs XWAYLAND0, XWAYLAND1 and so on.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool xwayland = QGuiApplication::platformName() == u"xcb" &&
                          std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
                              return screen->name().startsWith(u"XWAYLAND");
                          });
    if (xwayland) {
        flags |= Qt::X11BypassWindowManagerHint;
    }
    return flags;
}

Floating::Floating(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
    if (window_.windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) {
        connect(&Restacking::Watch(), &Restacking::Restacked, this, [this] {
            if (window_.isVisible()) {
                window_.raise();
            }
        });
    }
}

bool Floating::eventFilter(QObject*, QEvent* event) {
    // The show event comes just before the window is mapped.
    if (event->type() != QEvent::Show) {
        return false;
    }
    if (window_.windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) {
        // Mapping does not raise: the window keeps the place it was made in, below
        // every window made since.
        window_.raise();
    } else if (xcb_connection_t* connection = XConnection()) {
        OnEveryWorkspace(connection, static_cast<xcb_window_t>(window_.winId()));
    }
    return false;
}

} // namespace engine
