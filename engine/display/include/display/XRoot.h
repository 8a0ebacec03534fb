// SPDX-License-Identifier: GPL-3.0-or-later
// The root window of a screen of an X server.
#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace engine {

// The root of screen number `screen` on `connection`'s server; 0 (none) when it has no such
// screen.
std::uint32_t RootOf(xcb_connection_t* connection, int screen);

} // namespace engine
