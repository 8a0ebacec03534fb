// SPDX-License-Identifier: GPL-3.0-or-later
// A call refused, with the D-Bus error's name and our words: raised where a check or the
// character fails, and answered to the caller in one place.
#pragma once

#include <QString>

namespace bus {

struct Refusal {
    QString name;
    QString message;
};

[[noreturn]] inline void Refuse(const char* name, const QString& message) {
    throw Refusal{QString::fromLatin1(name), message};
}

} // namespace bus
