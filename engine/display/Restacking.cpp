// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Restacking.h"

#include "display/XRoot.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace engine {

Restacking& Restacking::Watch() {
    static QPointer<Restacking> watch;
    if (!watch) {
        watch = new Restacking(qGuiApp);
    }
    return *watch;
}

Restacking::Restacking(QObject* parent) : QObject(parent) {
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        return;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const xcb_window_t root = RootOf(connection, screen);
    if (xcb_connection_has_error(connection) || root == XCB_NONE) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    // Each window directly below the root: a manager's frame, or a window that
    // bypasses it.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
    auto* notifier =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        Read();
        // The server has gone: nothing more comes, and the socket would wake the
        // loop forever.
        if (xcb_connection_has_error(connection_)) {
            notifier->setEnabled(false);
        }
    });
}

Restacking::~Restacking() {
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

void Restacking::Read() {
    bool restacked = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // Windows that bypass the manager restack themselves; answering them would
        // set two programs' characters raising each other for ever.
        switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY:
            restacked |= !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            break;
        case XCB_CONFIGURE_NOTIFY:
            restacked |= !reinterpret_cast<xcb_configure_notify_event_t*>(event)->override_redirect;
            break;
        default:
            break;
        }
        std::free(event);
    }
    if (restacked) {
        emit Restacked();
    }
}

} // namespace engine
