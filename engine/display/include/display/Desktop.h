// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop a character lives on: the screens less their panels. The whole character stays
// inside it, so that it can always be seen and dragged; a place off it would lose the character.
// And how its windows float there, above the others, where the character puts them.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

#include <vector>

namespace engine {

// The screens' available geometries, panels left out.
std::vector<QRect> AvailableAreas();

// Where `frame` goes so that all of it lies inside `areas`: where it is when it already does,
// else the nearest place inside one area (its top left corner when the frame is larger).
// With no areas, where it is.
QPoint PlaceOnDesktop(const QRect& frame, const std::vector<QRect>& areas);

// The flags of a character's own windows, its frame and its balloon: frameless tools that stay
// on top. On XWayland they bypass the window manager, since a Wayland compositor's places X
// windows itself and ignores their moves.
Qt::WindowFlags FloatingWindowFlags();

} // namespace engine
