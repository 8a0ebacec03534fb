// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the character that `acstool new` writes: a round friendly creature at rest and
// blinking, and its six mouth shapes, each drawn on a patch of its skin so that it covers the
// mouth of the rest pose where it is placed.
#pragma once

#include "charfile/Vocabulary.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace tools::starter {

inline constexpr QSize kFrameSize{128, 160};
// Where each mouth image goes on the frame: its top left corner.
inline constexpr QPoint kMouthPlace{49, 112};

QImage RestPose();
QImage Blink();
QImage Mouth(charfile::MouthShape shape);

} // namespace tools::starter
