// SPDX-License-Identifier: GPL-3.0-or-later
// A framed window's outer frame put at a corner in the screen's own pixels, on X. Qt places a
// window in lengths that a dense screen scales, and the frame's margins, a pixel or two on the
// screen, round in those lengths: a frame placed through Qt lands a pixel off the stored corner.
#pragma once

#include <QPoint>

class QWidget;

// False where it cannot, and nothing is done: not on X, or the window manager has not said how
// wide its frame is (_NET_FRAME_EXTENTS) where that is needed.
bool PlaceFrameInScreenPixels(QWidget& window, QPoint corner);
