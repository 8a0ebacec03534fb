// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectionLimits.h"

#include <dbus/dbus.h>

#include <limits>

namespace bus {

void LimitIncoming(const QDBusConnection& connection) {
    auto* raw = static_cast<DBusConnection*>(connection.internalPointer());
    // libdbus drops the connection on a larger message as soon as its header is read, before
    // its body is held.
    dbus_connection_set_max_message_size(raw, kMessageBytes);
    // libdbus stops reading while the messages it has read and not yet freed hold this much (63
    // MiB, or 4,096 file descriptors, unless set), and starts again from the thread that frees
    // the last of them: the one that answers calls, from which Qt's socket notifier cannot be
    // turned back on, so the connection was never read again. So no amount stops it; each
    // message's limit bounds what one holds.
    dbus_connection_set_max_received_size(raw, std::numeric_limits<long>::max());
    dbus_connection_set_max_received_unix_fds(raw, std::numeric_limits<long>::max());
}

} // namespace bus
