// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: Genie's face in 32 by 32 pixels and 16 colours.
#pragma once

#include <QImage>

namespace characters {

QImage AppIcon();

} // namespace characters
