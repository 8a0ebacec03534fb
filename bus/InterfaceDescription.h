// SPDX-License-Identifier: GPL-3.0-or-later
// The interface as org.familiar.Character.xml describes it, read once: what each method takes
// and each property holds, so that a call is checked against the very text that introspection
// shows and that is installed for D-Bus tools.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace bus {

struct MethodDescription {
    // The signature of the arguments it takes, and their names in order.
    QString in;
    QStringList inNames;
};

struct PropertyDescription {
    QString type;
    bool writable = false;
};

struct InterfaceDescription {
    QString name;
    QMap<QString, MethodDescription> methods;
    QMap<QString, PropertyDescription> properties;
    // The <interface> element as written, for introspection.
    QString xml;
};

// The description built into the program.
const InterfaceDescription& CharacterInterface();

} // namespace bus
