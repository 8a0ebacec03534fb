// SPDX-License-Identifier: GPL-3.0-or-later
// How a character's own windows, its frame and its balloon, float on the desktop: frameless
// tools above the other windows and on every workspace, so that the character stays with the
// user whichever workspace is shown and whichever window was raised last.
#pragma once

#include <QObject>
#include <Qt>

class QWidget;

namespace engine {

// The flags of such a window. On XWayland it bypasses the window manager, since a Wayland
// compositor places X windows itself and ignores their moves.
Qt::WindowFlags FloatingWindowFlags();

// Keeps `window`, made with those flags, floating on X each time it is shown. A window manager
// is asked before each mapping to put it on every workspace, since a manager forgets a withdrawn
// window's workspace. A window that bypasses the manager is raised again above each window
// mapped or restacked after it: the X server's order of windows, not what the compositor
// draws on top, decides which window a click goes to.
class Floating final : public QObject {
public:
    explicit Floating(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

} // namespace engine
