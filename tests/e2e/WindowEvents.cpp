// SPDX-License-Identifier: GPL-3.0-or-later
// Sends a window the events a desktop would, for a display without input devices (a headless
// compositor's X server): a click of the left button at a place in the window, or the window
// manager's close request.
// Usage: window_events click WINDOW X Y | window_events close WINDOW
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Close(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

bool Click(xcb_connection_t* connection, xcb_window_t window, int x, int y) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
        xcb_translate_coordinates_reply(connection,
                                        xcb_translate_coordinates(connection, window, root,
                                                                  static_cast<int16_t>(x),
                                                                  static_cast<int16_t>(y)),
                                        nullptr),
        &std::free);
    if (!onRoot) {
        return false;
    }
    for (const bool press : {true, false}) {
        xcb_button_press_event_t event{};
        event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        event.detail = 1;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = window;
        event.root_x = onRoot->dst_x;
        event.root_y = onRoot->dst_y;
        event.event_x = static_cast<int16_t>(x);
        event.event_y = static_cast<int16_t>(y);
        event.state = press ? 0 : XCB_BUTTON_MASK_1;
        event.same_screen = 1;
        xcb_send_event(connection, 0, window,
                       press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool click = argc == 5 && std::strcmp(argv[1], "click") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    if (!click && !close) {
        std::fprintf(stderr,
                     "usage: window_events click WINDOW X Y | window_events close WINDOW\n");
        return 2;
    }
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "window_events: cannot open the display\n");
        return 1;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    if (click && !Click(connection.get(), window, std::atoi(argv[3]), std::atoi(argv[4]))) {
        std::fprintf(stderr, "window_events: no window %s\n", argv[2]);
        return 1;
    }
    if (close) {
        Close(connection.get(), window);
    }
    // A round trip before going: the server may drop what a client sent just before it left.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
    return xcb_connection_has_error(connection.get()) ? 1 : 0;
}
