// SPDX-License-Identifier: GPL-3.0-or-later
// What a connection that any program on the bus may call reads: messages of at most
// kMessageBytes, the connection dropped on a larger one; and however many of those wait, it
// reads on.
#pragma once

#include <QDBusConnection>

namespace bus {

// No call of the interface comes near it: a text at its limit is 12 KiB at most.
inline constexpr long kMessageBytes = 1 << 20;

void LimitIncoming(const QDBusConnection& connection);

} // namespace bus
