// SPDX-License-Identifier: GPL-3.0-or-later
#include "bus/CharacterBus.h"

#include "CharacterObject.h"
#include "bus/BusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace bus {

CharacterBus::CharacterBus(CharacterSource shown) {
    QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected()) {
        return;
    }
    auto object = std::make_unique<CharacterObject>(connection, std::move(shown));
    if (!connection.registerVirtualObject(QLatin1String(kObjectPath), object.get())) {
        return;
    }
    if (!connection.registerService(QLatin1String(kServiceName))) {
        connection.unregisterObject(QLatin1String(kObjectPath));
        return;
    }
    object_ = std::move(object);
}

CharacterBus::~CharacterBus() {
    if (!object_) {
        return;
    }
    object_->EndAll();
    QDBusConnection connection = QDBusConnection::sessionBus();
    // Releasing the name waits for the bus's answer, so the ends told above are sent first.
    connection.unregisterService(QLatin1String(kServiceName));
    connection.unregisterObject(QLatin1String(kObjectPath));
}

} // namespace bus
