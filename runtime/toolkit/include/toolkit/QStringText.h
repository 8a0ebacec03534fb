// SPDX-License-Identifier: GPL-3.0-or-later
// The program's 8-bit text in the widgets' strings, through the system code page.
#pragma once

#include <QString>

#include <string>

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
