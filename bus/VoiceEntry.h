// SPDX-License-Identifier: GPL-3.0-or-later
// One installed voice as the Voices property gives it, (sss): its GUID in braces, its name and
// its language tag.
#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

namespace bus {

struct VoiceEntry {
    QString id;
    QString name;
    QString language;
};

using VoiceList = QList<VoiceEntry>;

// Registers the voice and the list with Qt D-Bus, once, before either is read or sent.
void RegisterVoiceTypes();

} // namespace bus

Q_DECLARE_METATYPE(bus::VoiceEntry)

QDBusArgument& operator<<(QDBusArgument& argument, const bus::VoiceEntry& voice);
const QDBusArgument& operator>>(const QDBusArgument& argument, bus::VoiceEntry& voice);
