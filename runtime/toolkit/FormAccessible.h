// SPDX-License-Identifier: GPL-3.0-or-later
// How a form's window reads to a screen reader: as a window (AT-SPI's frame) named by its
// caption, where Qt would make any plain widget a filler.
#pragma once

// Installs it once, for every form; the application object must exist.
void InstallFormAccessible();
