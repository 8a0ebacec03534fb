// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayPlatform.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

bool ChooseDisplayPlatform() {
    const std::string_view chosen = Environment("QT_QPA_PLATFORM");
    if (!chosen.empty() && !chosen.starts_with("xcb")) {
        return true;
    }
    if (chosen.empty()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    if (XServerAnswers()) {
        return true;
    }
    // Said before the toolkit starts, which would only say that no platform could be set up.
    const std::string_view display = Environment("DISPLAY");
    if (display.empty()) {
        std::fputs("familiar: нет X-сервера (переменная DISPLAY не задана).", stderr);
    } else {
        std::fprintf(stderr, "familiar: X-сервер «%.*s» не отвечает.",
                     static_cast<int>(display.size()), display.data());
    }
    std::fputs(" Персонажу нужен X11: он сам ставит свои окна и держит их поверх других, чего "
               "Wayland обычным программам не даёт. Запустите familiar в сеансе X11 или с "
               "XWayland (на Wayland без него: QT_QPA_PLATFORM=wayland, но персонаж там не "
               "встанет туда, куда его посылают).\n",
               stderr);
    return false;
}
