// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop a character lives on: the screens less their panels. The whole character stays
// inside it, so that it can always be seen and dragged; a place off it would lose the character.
#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

namespace engine {

// The screens' available geometries, panels left out.
std::vector<QRect> AvailableAreas();

// Where `frame` goes so that all of it lies inside `areas`: where it is when it already does,
// else the nearest place inside one area (its top left corner when the frame is larger).
// With no areas, where it is.
QPoint PlaceOnDesktop(const QRect& frame, const std::vector<QRect>& areas);

} // namespace engine
