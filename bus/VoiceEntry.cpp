// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceEntry.h"

#include <QDBusMetaType>

// Writes a voice to D-Bus as one structure of three strings and reads it back; both operators must
// keep the same field order.
QDBusArgument& operator<<(QDBusArgument& argument, const bus::VoiceEntry& voice) {
    argument.beginStructure();
    argument << voice.id << voice.name << voice.language;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, bus::VoiceEntry& voice) {
    argument.beginStructure();
    argument >> voice.id >> voice.name >> voice.language;
    argument.endStructure();
    return argument;
}

namespace bus {

// The list is marshalled element by element, so the voice needs its registration too.
void RegisterVoiceTypes() {
    qDBusRegisterMetaType<VoiceEntry>();
    qDBusRegisterMetaType<VoiceList>();
}

} // namespace bus
