// SPDX-License-Identifier: GPL-3.0-or-later
// Whether an image of the 2× set shows the same picture as its 1× image: check and pack find a
// 2× image drawn for another frame, or left blank, by it.
#pragma once

#include <QImage>

namespace tools {

// The most two images may differ and still agree: an eighth of full scale, on average.
inline constexpr double kMostDisagreement = 1.0 / 8;

// How far `twice`, scaled to half its size, is from `single`, which must be half its size: the
// difference of their (premultiplied) colours and transparency on average over the pixels either
// covers, from 0 (the same) to 1 (opaque white against opaque black, say).
double Disagreement(const QImage& single, const QImage& twice);

} // namespace tools
