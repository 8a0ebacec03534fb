// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop a character lives on: the screens less their panels. The whole figure stays inside
// it, so that it can always be seen and dragged; a place off it would lose the character. The
// window's clear margin around the figure may lie off it, so that the figure reaches a corner.
#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

namespace engine {

// The screens' available geometries, panels left out.
std::vector<QRect> AvailableAreas();

// Where `window` goes so that all of its `figure` (in the window's coordinates; an
// empty one is the whole window) lies inside `areas`: where it is when it already does, else the
// nearest place that puts the figure inside one area (the figure's top left corner in it when
// the figure is larger). With no areas, where it is.
QPoint PlaceOnDesktop(const QRect& window, const QRect& figure, const std::vector<QRect>& areas);

} // namespace engine
