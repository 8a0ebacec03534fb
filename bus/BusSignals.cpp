// SPDX-License-Identifier: GPL-3.0-or-later
#include "BusSignals.h"

#include <QStringList>
#include <QVariantMap>

namespace bus {

// Sends PropertiesChanged with the three arguments D-Bus defines for it: the interface, the
// changed properties with their values, and the names of properties invalidated without a value,
// here none.
void BusSignals::Changed(const char* property, const QVariant& value) {
    QDBusMessage message = QDBusMessage::createSignal(
        QLatin1String(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    message.setArguments({QLatin1String(kInterface),
                          QVariantMap{{QString::fromLatin1(property), value}}, QStringList()});
    connection_.send(message);
}

} // namespace bus
