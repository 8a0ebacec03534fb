// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/XRoot.h"

#include <xcb/xcb.h>

namespace engine {

// Walks the connection's screens to the one numbered `screen` and gives its root window; a
// negative or too large number gives XCB_NONE.
std::uint32_t RootOf(xcb_connection_t* connection, int screen) {
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; roots.rem > 0; xcb_screen_next(&roots), ++i) {
        if (i == screen) {
            return roots.data->root;
        }
    }
    return XCB_NONE;
}

} // namespace engine
