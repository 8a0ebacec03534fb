// SPDX-License-Identifier: GPL-3.0-or-later
// Each call on the object, looked at before Qt D-Bus answers it, against the generated
// adaptor's own description of the interface. Qt answers a wrong call in its own words, some
// with other errors than ours (a method called with the wrong arguments is "unknown" to it),
// shows back whatever name was sent however long, and cannot refuse a property's value at all;
// these are refused here in ours.
#pragma once

#include <QDBusMessage>
#include <QMetaObject>

namespace bus {

enum class CallAnswer {
    // Qt D-Bus answers it: introspection, Get and GetAll, and the interface's methods, through
    // the adaptor, whose methods check their arguments' values themselves.
    ByQt,
    // A Set of a writable property with a value of its type, which only the object can refuse.
    BySetting,
};

// Raises the Refusal of a wrong call, else says who answers it. `adaptor` is the generated
// adaptor's class: its interface, its methods, its properties.
CallAnswer CheckCall(const QDBusMessage& message, const QMetaObject& adaptor);

} // namespace bus
