// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files as small as libpng makes them: the shipped characters' images are written this way.
#pragma once

#include <QByteArray>
#include <QImage>

namespace characters {

// `image` as a lossless PNG of 8-bit RGBA, unfiltered and deflated at the highest level; empty
// if libpng fails.
QByteArray EncodeSmallPng(const QImage& image);

} // namespace characters
