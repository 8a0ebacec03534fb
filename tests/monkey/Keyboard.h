// SPDX-License-Identifier: GPL-3.0-or-later
// Typing as a user does: key events for keys a keyboard has, an input method's commit for
// characters it has not (emoji and everything outside the basic plane).
#pragma once

#include <QString>

class QWidget;

namespace keyboard {

void Type(QWidget* widget, const QString& text);
// Selects everything in the focused text box and deletes it.
void ClearAll(QWidget* widget);

} // namespace keyboard
