// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionLink.h"

#include "ConnectionLimits.h"
#include "bus/BusNames.h"

#include <QDBusConnection>

namespace bus {
namespace {

constexpr char kLocalPath[] = "/org/freedesktop/DBus/Local";
constexpr char kLocalInterface[] = "org.freedesktop.DBus.Local";

} // namespace

SessionLink::SessionLink(ShownCharacter shown) : shown_(std::move(shown)) {
    if (!Offer()) {
        object_.reset();
    }
}

SessionLink::~SessionLink() {
    if (object_) {
        object_->EndAll();
    }
    Leave();
}

bool SessionLink::Offer() {
    name_ = QStringLiteral("familiar-character-%1").arg(++made_);
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
    if (!connection.isConnected()) {
        QDBusConnection::disconnectFromBus(name_);
        return false;
    }
    LimitIncoming(connection);
    if (object_) {
        object_->Rebind(connection);
    } else {
        object_ = std::make_unique<CharacterObject>(connection, shown_);
    }
    if (!object_->Hears()) {
        QDBusConnection::disconnectFromBus(name_);
        return false;
    }
    connection.connect(QString(), QLatin1String(kLocalPath), QLatin1String(kLocalInterface),
                       QStringLiteral("Disconnected"), this, SLOT(Dropped()));
    // A virtual object over its subtree sees each call first (CharacterObject::handleMessage);
    // the node's options then hold ExportAdaptors too, the same bit, so that what it lets by
    // goes on to Qt's introspection, its Properties and the generated adaptor.
    static_assert(int(QDBusConnection::SubPath) == int(QDBusConnection::ExportAdaptors));
    if (!connection.registerVirtualObject(QLatin1String(kObjectPath), object_.get(),
                                          QDBusConnection::SubPath) ||
        !connection.registerService(QLatin1String(kServiceName))) {
        connection.unregisterObject(QLatin1String(kObjectPath));
        QDBusConnection::disconnectFromBus(name_);
        return false;
    }
    return true;
}

void SessionLink::Leave() {
    QDBusConnection connection(name_);
    if (connection.isConnected()) {
        // Releasing the name waits for the bus's answer, so the ends told before are sent first.
        connection.unregisterService(QLatin1String(kServiceName));
        connection.unregisterObject(QLatin1String(kObjectPath));
    }
    QDBusConnection::disconnectFromBus(name_);
}

void SessionLink::Dropped() {
    // Told by a connection already let go of: the one in use is still up.
    if (QDBusConnection(name_).isConnected()) {
        return;
    }
    QDBusConnection::disconnectFromBus(name_);
    Offer();
}

} // namespace bus
