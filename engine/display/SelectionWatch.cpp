// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/SelectionWatch.h"

#include "display/XRoot.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// The screen of the display Qt opened: the number after the dot in DISPLAY, 0 without one.
int ScreenNumber() {
    // The dot is looked for only after the last colon, because a host name may have dots of its
    // own: "a.b:1.2" gives 2, and ":0" gives 0.
    const char* display = std::getenv("DISPLAY");
    const std::string name = display ? display : "";
    const std::size_t colon = name.rfind(':');
    const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

} // namespace

// Reports an owner where the selection cannot be watched. The application owns the watch, and the
// QPointer turns null when it is deleted, so a later call makes a new one instead of using a dead
// pointer.
SelectionWatch& SelectionWatch::Compositor() {
    static QPointer<SelectionWatch> watch;
    if (!watch) {
        watch = new SelectionWatch("_NET_WM_CM_S", true, qGuiApp);
    }
    return *watch;
}

// Made and owned as in Compositor(), but reports no owner where the selection cannot be watched.
SelectionWatch& SelectionWatch::SystemTray() {
    static QPointer<SelectionWatch> watch;
    if (!watch) {
        watch = new SelectionWatch("_NET_SYSTEM_TRAY_S", false, qGuiApp);
    }
    return *watch;
}

// Each early return leaves owned_ at ownedWithoutX. connection_ is set only once every check has
// passed, and the destructor goes by it to know whether the filter was installed.
SelectionWatch::SelectionWatch(const std::string& prefix, bool ownedWithoutX, QObject* parent)
    : QObject(parent), owned_(ownedWithoutX) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    const int screen = ScreenNumber();
    const xcb_window_t root = RootOf(connection, screen);
    if (!xfixes || !xfixes->present || root == XCB_NONE) {
        return;
    }
    // These selections exist once per screen: for screen 0 the compositor's is _NET_WM_CM_S0.
    const std::string name = prefix + std::to_string(screen);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    // XFixes requires a client to agree on a version before it makes other requests of the
    // extension.
    std::unique_ptr<xcb_xfixes_query_version_reply_t, decltype(&std::free)> version(
        xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0),
                                       nullptr),
        &std::free);
    if (!atom || !version) {
        return;
    }
    connection_ = connection;
    selection_ = atom->atom;
    // The server assigns extension event numbers at run time, so the offset is added to the base
    // it reported.
    selectionNotify_ = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    // Asked for before the owner is queried: a change between the two then arrives as an event and
    // is not missed.
    xcb_xfixes_select_selection_input(connection, root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection_),
                                      nullptr),
        &std::free);
    owned_ = owner && owner->owner != XCB_NONE;
    qGuiApp->installNativeEventFilter(this);
}

SelectionWatch::~SelectionWatch() {
    // The application may be gone already when it deletes its children.
    if (connection_ && qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

bool SelectionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before
    // comparing.
    if ((event->response_type & 0x7F) != selectionNotify_) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) {
        return false;
    }
    // The other two subtypes say that the owner's window or client has gone, so they count as
    // unowned.
    const bool owned =
        notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != 0;
    // A handover from one owner to another changes nothing here and emits no signal.
    if (owned != owned_) {
        owned_ = owned;
        emit Changed(owned_);
    }
    // Qt watches the same selection for its own reasons.
    return false;
}

} // namespace engine
