// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayPlatform.h"

#include "translation/Catalog.h"
#include "translation/Tr.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using translation::Filled;
using translation::Tr;

namespace {

// Settles which Qt platform the program starts on and, when that is X11, finds out whether an X
// server answers. A platform the user named that does not begin with xcb is accepted without a
// trial; otherwise xcb is put into the environment if nothing was chosen, and a connection is
// opened and closed again. On failure the message is put together through the catalog and written
// to standard error.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect gives back a connection object even when it fails, so the error is asked of that
    // object, and it is released either way.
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
        // The last argument lets this replace a variable that is set but empty. `chosen` views the
        // environment's own storage, so it is not read again after this change.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    if (XServerAnswers()) {
        return true;
    }
    // Said before the toolkit starts, which would only say that no platform could be set up;
    // the catalog needs an application object, and one without a display will do.
    int argc = 1;
    char name[] = "familiar";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    translation::InstallCatalog();
    const std::string_view display = Environment("DISPLAY");
    const std::string missing =
        display.empty()
            ? Filled(Tr("familiar", "familiar: there is no X server (DISPLAY is not set)."))
            : Filled(Tr("familiar", "familiar: the X server \"%1\" does not answer."),
                     std::string(display));
    const std::string needed = Filled(
        Tr("familiar", "The character needs X11: it places its own windows and keeps them above "
                       "the others, which Wayland does not let ordinary programs do. Start "
                       "familiar in an X11 session or with XWayland (on Wayland without it: "
                       "QT_QPA_PLATFORM=wayland, but there the character does not stand where it "
                       "is sent)."));
    std::fprintf(stderr, "%s %s\n", missing.c_str(), needed.c_str());
    return false;
}
