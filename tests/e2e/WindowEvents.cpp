// SPDX-License-Identifier: GPL-3.0-or-later
// Sends a window the events a desktop would, for a display without input devices (a headless
// compositor's X server): a click of the left button at a place in the window, or the window
// manager's close request. And, as the X server would route a pointer there: which window a
// press at a place on the screen reaches (the topmost viewable one whose shape holds it, as the
// server stacks them), and a drag with the left button from one place on the screen to another,
// its press and its moves sent to that window. And a window of its own that lies over a place,
// managed as any other, which tells each press it gets. Or it pings a window as a window manager
// does to find a program that does not respond, and says how soon it answered.
// Usage: window_events click WINDOW X Y | close WINDOW | at X Y | drag X0 Y0 X1 Y1 |
//        cover X Y W H | ping WINDOW BOUND_MS (exit 1 with no answer within BOUND_MS)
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
#include <unistd.h>

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Asks the server for the atom of this name and waits for the answer. The 0 is only_if_exists, so
// a name the server has not met yet is created and still gets an atom. XCB_ATOM_NONE comes back
// when there is no reply at all.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    // Xcb allocates replies with malloc and leaves them to the caller, hence free as the deleter.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Posts the WM_PROTOCOLS message a window manager sends for its close button. It asks the client
// to close and destroys nothing, so the program's own closing code is what runs.
void Close(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // The data is read as 32-bit values, and the server swaps bytes by this width for a client of
    // the other byte order.
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it has selected.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The deepest viewable window at x, y on the root whose shapes hold it: TranslateCoordinates
// looks through the children from the top of their stacking, as the server does for the pointer.
xcb_window_t WindowAt(xcb_connection_t* connection, int x, int y) {
    const xcb_window_t root = Root(connection);
    xcb_window_t at = root;
    for (;;) {
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> child(
            xcb_translate_coordinates_reply(connection,
                                            xcb_translate_coordinates(connection, root, at,
                                                                      static_cast<int16_t>(x),
                                                                      static_cast<int16_t>(y)),
                                            nullptr),
            &std::free);
        if (!child || child->child == XCB_NONE) {
            return at;
        }
        at = child->child;
    }
}

// A pointer event of the left button at x, y on the root, to the creator of `window`, as the
// server sends one to the window that has the pointer or its grab.
void Pointer(xcb_connection_t* connection, xcb_window_t window, std::uint8_t type, int x, int y,
             std::uint16_t state) {
    const xcb_window_t root = Root(connection);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> inWindow(
        xcb_translate_coordinates_reply(connection,
                                        xcb_translate_coordinates(connection, root, window,
                                                                  static_cast<int16_t>(x),
                                                                  static_cast<int16_t>(y)),
                                        nullptr),
        &std::free);
    // Press, release and motion events share their layout.
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
    event.time = XCB_CURRENT_TIME;
    event.root = root;
    event.event = window;
    event.root_x = static_cast<int16_t>(x);
    event.root_y = static_cast<int16_t>(y);
    event.event_x = inWindow ? inWindow->dst_x : 0;
    event.event_y = inWindow ? inWindow->dst_y : 0;
    event.state = state;
    event.same_screen = 1;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

bool Click(xcb_connection_t* connection, xcb_window_t window, int x, int y) {
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, window, Root(connection), static_cast<int16_t>(x),
                                      static_cast<int16_t>(y)),
            nullptr),
        &std::free);
    if (!onRoot) {
        return false;
    }
    Pointer(connection, window, XCB_BUTTON_PRESS, onRoot->dst_x, onRoot->dst_y, 0);
    Pointer(connection, window, XCB_BUTTON_RELEASE, onRoot->dst_x, onRoot->dst_y,
            XCB_BUTTON_MASK_1);
    return true;
}

void Drag(xcb_connection_t* connection, int x0, int y0, int x1, int y1) {
    const xcb_window_t window = WindowAt(connection, x0, y0);
    std::printf("%u\n", window);
    Pointer(connection, window, XCB_BUTTON_PRESS, x0, y0, 0);
    constexpr int kSteps = 20;
    for (int step = 1; step <= kSteps; ++step) {
        usleep(20000);
        Pointer(connection, window, XCB_MOTION_NOTIFY, x0 + (x1 - x0) * step / kSteps,
                y0 + (y1 - y0) * step / kSteps, XCB_BUTTON_MASK_1);
    }
    Pointer(connection, window, XCB_BUTTON_RELEASE, x1, y1, XCB_BUTTON_MASK_1);
}

// Maps a plain window over the place and tells, a line each, that it is mapped and each press
// it gets, until it is ended.
int Cover(xcb_connection_t* connection, int x, int y, int width, int height) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    constexpr char kName[] = "cover";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof kName - 1, kName);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY) {
            std::printf("mapped %u\n", window);
        } else if (type == XCB_BUTTON_PRESS) {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
            std::printf("pressed %d,%d\n", press->root_x, press->root_y);
        }
        std::free(event);
    }
    return 0;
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
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = (command == "click" && argc == 5) || (command == "close" && argc == 3) ||
                       (command == "at" && argc == 4) || (command == "drag" && argc == 6) ||
                       (command == "cover" && argc == 6) || (command == "ping" && argc == 4);
    if (!known) {
        std::fprintf(stderr, "usage: window_events click WINDOW X Y | close WINDOW | at X Y | "
                             "drag X0 Y0 X1 Y1 | cover X Y W H | ping WINDOW BOUND_MS\n");
        return 2;
    }
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "window_events: cannot open the display\n");
        return 1;
    }
    const auto number = [&](int i) { return std::atoi(argv[i]); };
    if (command == "cover") {
        return Cover(connection.get(), number(2), number(3), number(4), number(5));
    }
    if (command == "at") {
        std::printf("%u\n", WindowAt(connection.get(), number(2), number(3)));
    } else if (command == "drag") {
        Drag(connection.get(), number(2), number(3), number(4), number(5));
    } else {
        const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        if (command == "click" && !Click(connection.get(), window, number(3), number(4))) {
            std::fprintf(stderr, "window_events: no window %s\n", argv[2]);
            return 1;
        }
        if (command == "close") {
            Close(connection.get(), window);
        }
        if (command == "ping") {
            const std::optional<double> answered = Ping(connection.get(), window, number(3));
            if (!answered) {
                std::fprintf(stderr,
                             "window_events: window %s did not answer a ping within %s ms\n",
                             argv[2], argv[3]);
                return 1;
            }
            std::printf("answered in %.1f ms\n", *answered);
        }
    }
    // A round trip before going: the server may drop what a client sent just before it left.
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
    return xcb_connection_has_error(connection.get()) ? 1 : 0;
}
