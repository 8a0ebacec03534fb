// SPDX-License-Identifier: GPL-3.0-or-later
// Sends a window the events a desktop would, for a display without input devices (a headless
// compositor's X server): a click of the left button at a place in the window, or the window
// manager's close request; or pings it as a window manager does to find a program that does not
// respond, and says how soon it answered.
// Usage: window_events click WINDOW X Y | window_events close WINDOW | window_events ping WINDOW
// BOUND_MS (exit 1 with no answer within BOUND_MS)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <poll.h>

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

// Sends _NET_WM_PING to `window` and waits for its answer, which Qt sends to the clients that
// hear the root window's structure, for at most `boundMs`. The milliseconds it took, or none.
std::optional<double> Ping(xcb_connection_t* connection, xcb_window_t window, int boundMs) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    // The timestamp tells this ping's answer from any other's.
    const auto stamp = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = ping;
    event.data.data32[1] = stamp;
    event.data.data32[2] = window;
    const auto sent = std::chrono::steady_clock::now();
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    const auto bound = sent + std::chrono::milliseconds(boundMs);
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < bound) {
        while (xcb_generic_event_t* got = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(got, &std::free);
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(got);
            if ((got->response_type & 0x7f) == XCB_CLIENT_MESSAGE && answer->type == protocols &&
                answer->data.data32[0] == ping && answer->data.data32[1] == stamp) {
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                 sent)
                    .count();
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            bound - std::chrono::steady_clock::now());
        poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0) + 1));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const bool click = argc == 5 && std::strcmp(argv[1], "click") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool ping = argc == 4 && std::strcmp(argv[1], "ping") == 0;
    if (!click && !close && !ping) {
        std::fprintf(stderr, "usage: window_events click WINDOW X Y | window_events close WINDOW "
                             "| window_events ping WINDOW BOUND_MS\n");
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
    if (ping) {
        const std::optional<double> answered = Ping(connection.get(), window, std::atoi(argv[3]));
        if (!answered) {
            std::fprintf(stderr, "window_events: window %s did not answer a ping within %s ms\n",
                         argv[2], argv[3]);
            return 1;
        }
        std::printf("answered in %.1f ms\n", *answered);
    }
    // A round trip before going: the server may drop what a client sent just before it left.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
    return xcb_connection_has_error(connection.get()) ? 1 : 0;
}
