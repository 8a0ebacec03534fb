// SPDX-License-Identifier: GPL-3.0-or-later
// The object's signals, sent on the connection it is offered on at once and in the order they
// are told: each one named by the generated adaptor's signal, whose arguments it must match,
// and PropertiesChanged.
#pragma once

#include "bus/BusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMetaMethod>
#include <QVariant>

#include <type_traits>

class CharacterAdaptor;

namespace bus {

class BusSignals {
public:
    explicit BusSignals(const QDBusConnection& connection) : connection_(connection) {}
    // The connection its signals go out on, when the one before was dropped.
    void Rebind(const QDBusConnection& connection) { connection_ = connection; }

    // One of the interface's signals, named as the adaptor's and with its arguments' types.
    template <class... Parameters>
    void Send(void (CharacterAdaptor::*signal)(Parameters...),
              std::type_identity_t<std::decay_t<Parameters>>... arguments) {
        QDBusMessage message =
            QDBusMessage::createSignal(QLatin1String(kObjectPath), QLatin1String(kInterface),
                                       QString::fromLatin1(QMetaMethod::fromSignal(signal).name()));
        message.setArguments({QVariant::fromValue(std::move(arguments))...});
        connection_.send(message);
    }

    // org.freedesktop.DBus.Properties.PropertiesChanged of one property and its new value.
    void Changed(const char* property, const QVariant& value);

private:
    QDBusConnection connection_;
};

} // namespace bus
