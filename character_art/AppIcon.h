// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons, all of Genie's face: the window's, in 32 by 32 pixels and 16 colours,
// and the desktop's, in full colour at each size a theme asks for and as SVG.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

#include <array>

namespace characters {

// The sides of the desktop's icons in pixels, as the hicolor theme names its folders.
inline constexpr std::array kIconSides{16, 24, 32, 48, 64, 128, 256};

QImage AppIcon();
// Drawn at `side` pixels square, not scaled from another size.
QImage AppIconAt(int side);
// The same drawing, 256 units square.
Expected<QByteArray> AppIconSvg();

} // namespace characters
