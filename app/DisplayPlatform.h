// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's display platforms the program runs on. The character places its own windows and
// keeps them above the others, which X11 allows and Wayland does not allow ordinary programs:
// in a Wayland session it runs through XWayland, unless the user has chosen a platform
// (QT_QPA_PLATFORM). Called before anything else, since the choice is made when the toolkit
// starts.
#pragma once

// Gives false, having said why on standard error, when the X server it needs cannot be reached.
bool ChooseDisplayPlatform();
