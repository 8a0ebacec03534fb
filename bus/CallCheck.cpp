// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallCheck.h"

#include "Refusal.h"
#include "bus/BusNames.h"
#include "translation/Tr.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>

#include <optional>

namespace bus {
namespace {

using translation::Tr;

// Checks a call in narrowing steps: CheckCall tests the object path, then picks a branch by
// interface: introspection, Properties, or the character's own. What a call may name is read from
// the adaptor's meta-object, so both the tests and the lists in the refusals follow the generated
// class. A wrong call leaves through Refuse, which raises; one that passes returns who is to
// answer it. Nothing here carries the call out.
constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// What D-Bus allows an interface's or a member's name; a property's name is one too.
constexpr qsizetype kBusNameLength = 255;

// Sorts its own copy, so the refusal lists names in alphabetical order whatever the order of
// declaration.
QString Listed(QStringList names) {
    names.sort();
    return names.join(QLatin1String(", "));
}

// The adaptor class carries its interface's name as class information under this key, so the name
// is not repeated here.
QString InterfaceOf(const QMetaObject& adaptor) {
    return QString::fromLatin1(
        adaptor.classInfo(adaptor.indexOfClassInfo("D-Bus Interface")).value());
}

// The signature of the arguments a method takes.
QString InSignature(const QMetaMethod& method) {
    // D-Bus writes a signature as the type codes joined without separators: a QString and then an
    // int give "si", and a method without arguments gives an empty string.
    QString signature;
    for (int i = 0; i < method.parameterCount(); ++i) {
        signature += QLatin1String(QDBusMetaType::typeToSignature(method.parameterMetaType(i)));
    }
    return signature;
}

// "Speak(text: s)": how a method is called.
QString CallForm(const QMetaMethod& method) {
    QStringList arguments;
    const QList<QByteArray> names = method.parameterNames();
    for (int i = 0; i < method.parameterCount(); ++i) {
        arguments << QString::fromLatin1(names[i]) + QLatin1String(": ") +
                         QLatin1String(QDBusMetaType::typeToSignature(method.parameterMetaType(i)));
    }
    return QString::fromLatin1(method.name()) + QLatin1Char('(') +
           arguments.join(QLatin1String(", ")) + QLatin1Char(')');
}

QList<QMetaMethod> Methods(const QMetaObject& adaptor) {
    QList<QMetaMethod> methods;
    // Starting at methodOffset leaves out what QObject declares, such as deleteLater, which is no
    // method of the interface. The slots are picked out because the signals stand in the same
    // table.
    for (int i = adaptor.methodOffset(); i < adaptor.methodCount(); ++i) {
        if (adaptor.method(i).methodType() == QMetaMethod::Slot) {
            methods << adaptor.method(i);
        }
    }
    return methods;
}

void CheckMethod(const QDBusMessage& message, const QMetaObject& adaptor) {
    QStringList names;
    std::optional<QMetaMethod> found;
    for (const QMetaMethod& method : Methods(adaptor)) {
        // Gathered for each method, since the refusal below lists them all.
        names << QString::fromLatin1(method.name());
        if (QLatin1String(method.name()) == message.member()) {
            found = method;
        }
    }
    if (!found) {
        Refuse("org.freedesktop.DBus.Error.UnknownMethod",
               Tr("bus", "%1 has no method \"%2\"; its methods are %3")
                   .arg(InterfaceOf(adaptor), message.member(), Listed(names)));
    }
    // The signatures must be equal, with no conversion: a method that takes "s" is refused when
    // called with "i", and also when called with "ss".
    if (message.signature() != InSignature(*found)) {
        Refuse("org.freedesktop.DBus.Error.InvalidArgs",
               Tr("bus", "%1 is called as %2, not with the arguments (%3)")
                   .arg(message.member(), CallForm(*found), message.signature()));
    }
}

// The interface a Properties call names: ours, or none for any.
void CheckInterface(const QString& interface, const QMetaObject& adaptor) {
    // Tested before the name is compared, so that the refusal below, which quotes the name, never
    // quotes more than 255 characters.
    if (interface.size() > kBusNameLength) {
        Refuse(kErrorTooLong, Tr("bus", "The interface's name has %1 characters; a name on the "
                                        "bus has at most %2")
                                  .arg(interface.size())
                                  .arg(kBusNameLength));
    }
    const QString ours = InterfaceOf(adaptor);
    if (!interface.isEmpty() && interface != ours) {
        Refuse("org.freedesktop.DBus.Error.UnknownInterface",
               Tr("bus", "The character has no interface \"%1\"; its interface is %2")
                   .arg(interface, ours));
    }
}

// Looks among the adaptor's own properties, propertyOffset leaving out QObject's objectName. When
// the loop ends without a match, `names` holds all of them for the refusal. No return follows it,
// because Refuse raises.
QMetaProperty DescribedProperty(const QString& name, const QMetaObject& adaptor) {
    if (name.size() > kBusNameLength) {
        Refuse(kErrorTooLong, Tr("bus", "The property's name has %1 characters; a name on the bus "
                                        "has at most %2")
                                  .arg(name.size())
                                  .arg(kBusNameLength));
    }
    QStringList names;
    for (int i = adaptor.propertyOffset(); i < adaptor.propertyCount(); ++i) {
        if (QLatin1String(adaptor.property(i).name()) == name) {
            return adaptor.property(i);
        }
        names << QString::fromLatin1(adaptor.property(i).name());
    }
    Refuse("org.freedesktop.DBus.Error.UnknownProperty",
           Tr("bus", "%1 has no property \"%2\"; its properties are %3")
               .arg(InterfaceOf(adaptor), name, Listed(names)));
}

// The D-Bus type of a value as it came in a variant.
QString SignatureOf(const QVariant& value) {
    // Arrays, structures and other types that Qt has not unpacked arrive as a QDBusArgument. Its
    // meta type says nothing of what it holds, so it is asked for the signature itself.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return qvariant_cast<QDBusArgument>(value).currentSignature();
    }
    return QLatin1String(QDBusMetaType::typeToSignature(value.metaType()));
}

// Tests each member together with its signature, which guarantees that the arguments read by index
// are there and of the expected type. A known member with the wrong arguments matches no branch
// and ends in the last refusal, as an unknown member does.
CallAnswer CheckProperties(const QDBusMessage& message, const QMetaObject& adaptor) {
    const QVariantList arguments = message.arguments();
    const QString& member = message.member();
    if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
        CheckInterface(arguments[0].toString(), adaptor);
        // Called only for the refusal it raises on an unknown name; the property it returns is not
        // needed to read.
        DescribedProperty(arguments[1].toString(), adaptor);
        return CallAnswer::ByQt;
    }
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        CheckInterface(arguments[0].toString(), adaptor);
        return CallAnswer::ByQt;
    }
    if (member == QLatin1String("Set") && message.signature() == QLatin1String("ssv")) {
        CheckInterface(arguments[0].toString(), adaptor);
        const QString name = arguments[1].toString();
        const QMetaProperty property = DescribedProperty(name, adaptor);
        // Comes after the lookup and before the type test, so a read-only property is refused as
        // such whatever type of value was sent.
        if (!property.isWritable()) {
            Refuse("org.freedesktop.DBus.Error.PropertyReadOnly",
                   Tr("bus", "The property %1 can be read, not set").arg(name));
        }
        const QString held = QLatin1String(QDBusMetaType::typeToSignature(property.metaType()));
        // The third argument is a variant, so the value is taken out of it first; otherwise the
        // comparison would see the wrapper and not its contents. For a property held as "s", a
        // value sent as "i" is refused.
        const QString given = SignatureOf(qvariant_cast<QDBusVariant>(arguments[2]).variant());
        if (given != held) {
            Refuse("org.freedesktop.DBus.Error.InvalidArgs",
                   Tr("bus", "The property %1 holds a value of type %2, not %3")
                       .arg(name, held, given));
        }
        return CallAnswer::BySetting;
    }
    Refuse("org.freedesktop.DBus.Error.UnknownMethod",
           Tr("bus", "%1 is called as Get(interface: s, property: s), GetAll(interface: s) or "
                     "Set(interface: s, property: s, value: v), not as %2(%3)")
               .arg(QLatin1String(kProperties), member, message.signature()));
}

} // namespace

// Raises the refusal of the first test that fails, going from the object to the interface to the
// member. A call that names no interface is taken as one on the character's own, except
// Introspect; a Get without an interface is therefore looked up among the adaptor's methods, not
// those of Properties.
CallAnswer CheckCall(const QDBusMessage& message, const QMetaObject& adaptor) {
    if (message.path() != QLatin1String(kObjectPath)) {
        Refuse("org.freedesktop.DBus.Error.UnknownObject",
               Tr("bus", "The character is the object %1, with none below it")
                   .arg(QLatin1String(kObjectPath)));
    }
    const QString& interface = message.interface();
    const bool introspection = message.member() == QLatin1String("Introspect");
    // D-Bus lets a caller leave the interface out, so Introspect is recognised by its name alone
    // as well.
    if (interface == QLatin1String(kIntrospectable) || (interface.isEmpty() && introspection)) {
        if (!introspection || !message.signature().isEmpty()) {
            Refuse("org.freedesktop.DBus.Error.UnknownMethod",
                   Tr("bus", "%1 is called as Introspect(), not as %2(%3)")
                       .arg(QLatin1String(kIntrospectable), message.member(), message.signature()));
        }
        return CallAnswer::ByQt;
    }
    if (interface == QLatin1String(kProperties)) {
        return CheckProperties(message, adaptor);
    }
    CheckInterface(interface, adaptor);
    CheckMethod(message, adaptor);
    return CallAnswer::ByQt;
}

} // namespace bus
