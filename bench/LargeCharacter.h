// SPDX-License-Identifier: GPL-3.0-or-later
// A large character file made for measuring: `frames` frames in animations of 100, each frame
// one image out of `distinctImages` drawn here, packed as the character tool packs.
#pragma once

#include <QByteArray>

namespace bench {

QByteArray LargeCharacter(int frames, int distinctImages);

} // namespace bench
