// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch of start-up: starts a program and asks the X server every millisecond until N
// top-level windows of that process (by _NET_WM_PID in the window manager's _NET_CLIENT_LIST)
// are viewable; prints the milliseconds from the fork to then, and ends the program (whose own
// output is dropped).
// Usage: MapWait N PROGRAM [ARGS...]
#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Measures from the parent process, by polling, while the child becomes the program under test.
// The atoms are fetched before the clock starts, so their round trips are not counted. Each poll
// goes from the root's client list to each window's owner and then to its map state. The time goes
// to stdout only on success; messages go to stderr, with exit code 2 for bad usage or no X server
// and 1 when the windows do not appear. Replies from xcb are allocated with malloc, so Reply
// releases them with free.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A property that is not set comes back with format 0, and so as an empty list. The length asked
// for counts 32-bit units, so at most 4096 values are read, while the length returned is in bytes:
// 12 bytes are 3 values.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

int ViewableWindowsOf(xcb_connection_t* x, xcb_window_t root, xcb_atom_t clients, xcb_atom_t pid,
                      pid_t child) {
    int viewable = 0;
    for (const std::uint32_t window : Cardinals(x, root, clients, XCB_ATOM_WINDOW)) {
        const std::vector<std::uint32_t> owner = Cardinals(x, window, pid, XCB_ATOM_CARDINAL);
        // exec keeps the process id, so the id from fork still matches the program's windows;
        // those of a process it starts itself carry another id and are not counted.
        if (owner.size() != 1 || owner[0] != static_cast<std::uint32_t>(child)) {
            continue;
        }
        // A window can be destroyed after the list was read; its reply is then null and it counts
        // as not viewable.
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr),
            &std::free);
        viewable += attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    return viewable;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int wanted = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "%s: no X server\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t clients = Atom(x, "_NET_CLIENT_LIST");
    const xcb_atom_t pid = Atom(x, "_NET_WM_PID");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // What the program prints is not the measurement's.
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        // Reached only if execvp fails; _exit leaves the exit handlers and stdio buffers copied
        // from the parent alone.
        _exit(127);
    }
    // Stays negative if the 20 seconds run out, which is how the end of main tells a timeout from
    // a result.
    double elapsed = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        if (ViewableWindowsOf(x, root, clients, pid, child) >= wanted) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
        // WNOHANG makes this return 0 while the child runs. Once it returns the id the child is
        // already reaped, so this path leaves without the kill and wait below.
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "%s: %s ended before its windows were viewable\n", argv[0],
                         argv[2]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    if (elapsed < 0) {
        std::fprintf(stderr, "%s: fewer than %d windows viewable after 20 s\n", argv[0], wanted);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
