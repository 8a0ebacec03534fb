// SPDX-License-Identifier: GPL-3.0-or-later
// The object /org/familiar/Character: each call checked against the interface's description,
// answered at once with a request ID or with an error in our words, and the signals of the
// requests it made. Nothing a caller sends reaches the user as a message box, and no text it
// sends is longer than its limit or shown back whole.
#pragma once

#include "BusRequests.h"
#include "CharacterCalls.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariant>

#include <functional>

namespace bus {

class CharacterObject final : public QDBusVirtualObject {
public:
    using CharacterSource = std::function<Character()>;
    CharacterObject(const QDBusConnection& connection, CharacterSource shown);
    // The connection its signals go out on, when the one before was dropped.
    void Rebind(const QDBusConnection& connection) { connection_ = connection; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Tells every request still open as ended, before the object leaves the bus.
    void EndAll() { requests_.EndAll(); }

private:
    using Method = QVariant (CharacterObject::*)(const QVariantList& arguments);

    QDBusMessage Answer(const QDBusMessage& message);
    QDBusMessage CallMethod(const QDBusMessage& message);
    QDBusMessage CallProperties(const QDBusMessage& message);
    QVariant Read(const QString& property) const;
    void Write(const QString& property, const QVariant& value);

    QVariant Speak(const QVariantList& arguments);
    QVariant Play(const QVariantList& arguments);
    QVariant MoveTo(const QVariantList& arguments);
    QVariant Show(const QVariantList& arguments);
    QVariant Hide(const QVariantList& arguments);
    QVariant Stop(const QVariantList& arguments);
    QVariant StopAll(const QVariantList& arguments);

    // Room for one more request, or the error that there is none.
    void CheckRoom() const;
    QVariant Queued(ComPtr<IAgentCtlRequest> request);
    void Send(const char* signal, const QVariantList& arguments);

    QDBusConnection connection_;
    CharacterSource shown_;
    BusRequests requests_;
};

} // namespace bus
