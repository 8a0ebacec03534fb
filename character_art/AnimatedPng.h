// SPDX-License-Identifier: GPL-3.0-or-later
// An animated PNG (APNG) made of frames that Qt encodes as PNG images: Qt writes no animated
// format, so their image data are put in one file with the chunks that make it play.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace characters {

// Plays `frames`, all of one size, each for `frameMs`, over and over. A viewer without
// animation shows the first frame.
Expected<QByteArray> AnimatedPng(const std::vector<QImage>& frames, int frameMs);

} // namespace characters
