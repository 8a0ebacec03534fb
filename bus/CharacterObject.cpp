// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterObject.h"

#include "InterfaceDescription.h"
#include "bus/BusNames.h"
#include "charfile/Vocabulary.h"
#include "text/CodePage.h"
#include "toolkit/Exception.h"
#include "translation/Tr.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <limits>
#include <map>

Q_DECLARE_METATYPE(bus::VoiceEntry)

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
namespace {

using translation::Tr;

constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kPeer[] = "org.freedesktop.DBus.Peer";

// The standard interfaces the object answers besides its own; Peer is answered by the bus
// library itself.
constexpr char kStandardInterfaces[] = R"(  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect">
      <arg name="xml_data" type="s" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
    <method name="Set">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="in"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Peer">
    <method name="Ping"/>
    <method name="GetMachineId">
      <arg name="machine_uuid" type="s" direction="out"/>
    </method>
  </interface>
)";

// A call refused, with the D-Bus error name and our words.
struct Refusal {
    QString name;
    QString message;
};

[[noreturn]] void Refuse(const char* name, const QString& message) {
    throw Refusal{QString::fromLatin1(name), message};
}

// What D-Bus allows an interface's or a member's name; a property's name is one too.
constexpr qsizetype kBusNameLength = 255;
// A GUID in braces, as Voices gives each voice's.
constexpr qsizetype kGuidLength = 38;

QString Listed(const QStringList& names) {
    return names.join(QLatin1String(", "));
}

// "Speak(text: s)": how a method is called.
QString CallForm(const QString& method, const MethodDescription& description) {
    QStringList arguments;
    for (qsizetype i = 0; i < description.inNames.size(); ++i) {
        arguments << description.inNames[i] + QLatin1String(": ") + QString(description.in[i]);
    }
    return method + QLatin1Char('(') + Listed(arguments) + QLatin1Char(')');
}

const PropertyDescription& DescribedProperty(const QString& name) {
    if (name.size() > kBusNameLength) {
        Refuse(kErrorTooLong, Tr("bus", "The property's name has %1 characters; a name on the bus "
                                        "has at most %2")
                                  .arg(name.size())
                                  .arg(kBusNameLength));
    }
    const InterfaceDescription& described = CharacterInterface();
    const auto found = described.properties.constFind(name);
    if (found == described.properties.constEnd()) {
        Refuse("org.freedesktop.DBus.Error.UnknownProperty",
               Tr("bus", "%1 has no property \"%2\"; its properties are %3")
                   .arg(described.name, name, Listed(described.properties.keys())));
    }
    return *found;
}

void CheckInterface(const QString& interface) {
    if (interface.size() > kBusNameLength) {
        Refuse(kErrorTooLong, Tr("bus", "The interface's name has %1 characters; a name on the "
                                        "bus has at most %2")
                                  .arg(interface.size())
                                  .arg(kBusNameLength));
    }
    const QString& ours = CharacterInterface().name;
    if (!interface.isEmpty() && interface != ours) {
        Refuse("org.freedesktop.DBus.Error.UnknownInterface",
               Tr("bus", "The character has no interface \"%1\"; its interface is %2")
                   .arg(interface, ours));
    }
}

} // namespace

CharacterObject::CharacterObject(const QDBusConnection& connection, CharacterSource shown)
    : connection_(connection), shown_(std::move(shown)),
      requests_([this](std::uint32_t id) { Send("RequestStarted", {QVariant::fromValue(id)}); },
                [this](std::uint32_t id, const char* status) {
                    Send("RequestEnded", {QVariant::fromValue(id), QString::fromLatin1(status)});
                }) {
    qDBusRegisterMetaType<VoiceEntry>();
    qDBusRegisterMetaType<QList<VoiceEntry>>();
}

QString CharacterObject::introspect(const QString&) const {
    return QLatin1String("  ") + CharacterInterface().xml + QLatin1Char('\n') +
           QLatin1String(kStandardInterfaces);
}

bool CharacterObject::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() == kPeer) {
        return false;
    }
    QDBusMessage answer = Answer(message);
    if (!message.isReplyRequired()) {
        return true;
    }
    connection.send(answer);
    return true;
}

QDBusMessage CharacterObject::Answer(const QDBusMessage& message) {
    try {
        if (message.interface() == kIntrospectable && message.member() == "Introspect") {
            return message.createReply(
                QLatin1String(
                    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection "
                    "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                    "introspect.dtd\">\n<node>\n") +
                introspect(message.path()) + QLatin1String("</node>\n"));
        }
        if (message.interface() == kProperties) {
            return CallProperties(message);
        }
        CheckInterface(message.interface());
        return CallMethod(message);
    } catch (const Refusal& refusal) {
        return message.createErrorReply(refusal.name, refusal.message);
    } catch (const Exception& failure) {
        return message.createErrorReply(QString::fromLatin1(kErrorRefused),
                                        QString::fromStdU16String(ToWide(failure.Message())));
    } catch (const std::exception& failure) {
        return message.createErrorReply(QString::fromLatin1(kErrorRefused),
                                        QString::fromLocal8Bit(failure.what()));
    }
}

QDBusMessage CharacterObject::CallMethod(const QDBusMessage& message) {
    static const std::map<QString, Method> methods = {
        {QStringLiteral("Speak"), &CharacterObject::Speak},
        {QStringLiteral("Play"), &CharacterObject::Play},
        {QStringLiteral("MoveTo"), &CharacterObject::MoveTo},
        {QStringLiteral("Show"), &CharacterObject::Show},
        {QStringLiteral("Hide"), &CharacterObject::Hide},
        {QStringLiteral("Stop"), &CharacterObject::Stop},
        {QStringLiteral("StopAll"), &CharacterObject::StopAll},
    };
    const InterfaceDescription& described = CharacterInterface();
    const auto description = described.methods.constFind(message.member());
    const auto method = methods.find(message.member());
    if (description == described.methods.constEnd() || method == methods.end()) {
        Refuse("org.freedesktop.DBus.Error.UnknownMethod",
               Tr("bus", "%1 has no method \"%2\"; its methods are %3")
                   .arg(described.name, message.member(), Listed(described.methods.keys())));
    }
    if (message.signature() != description->in) {
        Refuse("org.freedesktop.DBus.Error.InvalidArgs",
               Tr("bus", "%1 is called as %2, not with the arguments (%3)")
                   .arg(message.member(), CallForm(message.member(), *description),
                        message.signature()));
    }
    const QVariant result = (this->*method->second)(message.arguments());
    return result.isValid() ? message.createReply(result) : message.createReply();
}

QDBusMessage CharacterObject::CallProperties(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    const QString& member = message.member();
    if (member == "Get" && message.signature() == "ss") {
        CheckInterface(arguments[0].toString());
        DescribedProperty(arguments[1].toString());
        return message.createReply(
            QVariant::fromValue(QDBusVariant(Read(arguments[1].toString()))));
    }
    if (member == "GetAll" && message.signature() == "s") {
        CheckInterface(arguments[0].toString());
        QVariantMap values;
        for (const QString& name : CharacterInterface().properties.keys()) {
            // A property that cannot be read now, with no character loaded, is left out.
            try {
                values.insert(name, Read(name));
            } catch (const Exception&) {
            }
        }
        return message.createReply(values);
    }
    if (member == "Set" && message.signature() == "ssv") {
        CheckInterface(arguments[0].toString());
        const QString name = arguments[1].toString();
        if (!DescribedProperty(name).writable) {
            Refuse("org.freedesktop.DBus.Error.PropertyReadOnly",
                   Tr("bus", "The property %1 can be read, not set").arg(name));
        }
        Write(name, qvariant_cast<QDBusVariant>(arguments[2]).variant());
        return message.createReply();
    }
    Refuse("org.freedesktop.DBus.Error.UnknownMethod",
           Tr("bus", "%1 is called as Get(interface: s, property: s), GetAll(interface: s) or "
                     "Set(interface: s, property: s, value: v), not as %2(%3)")
               .arg(QLatin1String(kProperties), member, message.signature()));
}

QVariant CharacterObject::Read(const QString& property) const {
    if (property == "Animations") {
        return AnimationNames(shown_());
    }
    if (property == "Voices") {
        return QVariant::fromValue(Voices());
    }
    if (property == "Voice") {
        return Voice(shown_());
    }
    if (property == "Position") {
        return Position(shown_());
    }
    return Visible(shown_());
}

void CharacterObject::Write(const QString& property, const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QString>()) {
        Refuse("org.freedesktop.DBus.Error.InvalidArgs",
               Tr("bus", "The property %1 is set to a string: the GUID of one of Voices")
                   .arg(property));
    }
    const QString voice = value.toString();
    if (voice.size() > kGuidLength) {
        Refuse(kErrorTooLong, Tr("bus", "The voice has %1 characters; the GUID of one of Voices "
                                        "has %2")
                                  .arg(voice.size())
                                  .arg(kGuidLength));
    }
    SetVoice(shown_(), voice);
}

QVariant CharacterObject::Speak(const QVariantList& arguments) {
    const QString text = arguments[0].toString();
    if (text.size() > kTextLimit) {
        Refuse(kErrorTooLong, Tr("bus", "The text has %1 characters; the character speaks at "
                                        "most %2 at a time")
                                  .arg(text.size())
                                  .arg(kTextLimit));
    }
    CheckRoom();
    return Queued(bus::Speak(shown_(), text));
}

QVariant CharacterObject::Play(const QVariantList& arguments) {
    const QString animation = arguments[0].toString();
    if (animation.size() > charfile::limits::kNameLength) {
        Refuse(kErrorTooLong, Tr("bus", "The animation's name has %1 characters; an animation's "
                                        "name has at most %2")
                                  .arg(animation.size())
                                  .arg(charfile::limits::kNameLength));
    }
    CheckRoom();
    return Queued(bus::Play(shown_(), animation));
}

QVariant CharacterObject::MoveTo(const QVariantList& arguments) {
    const int x = arguments[0].toInt();
    const int y = arguments[1].toInt();
    constexpr int low = std::numeric_limits<SHORT>::min();
    constexpr int high = std::numeric_limits<SHORT>::max();
    if (x < low || x > high || y < low || y > high) {
        Refuse("org.freedesktop.DBus.Error.InvalidArgs",
               Tr("bus", "MoveTo takes x and y from %1 to %2, not %3, %4")
                   .arg(low)
                   .arg(high)
                   .arg(x)
                   .arg(y));
    }
    CheckRoom();
    return Queued(bus::MoveTo(shown_(), static_cast<SHORT>(x), static_cast<SHORT>(y)));
}

QVariant CharacterObject::Show(const QVariantList&) {
    CheckRoom();
    return Queued(bus::Show(shown_()));
}

QVariant CharacterObject::Hide(const QVariantList&) {
    CheckRoom();
    return Queued(bus::Hide(shown_()));
}

QVariant CharacterObject::Stop(const QVariantList& arguments) {
    const std::uint32_t id = arguments[0].toUInt();
    const ComPtr<IAgentCtlRequest> request = requests_.Find(id);
    if (!request) {
        Refuse(kErrorUnknownRequest,
               Tr("bus", "No request %1 from the bus is waiting or running").arg(id));
    }
    bus::Stop(shown_(), request);
    requests_.Look();
    return {};
}

QVariant CharacterObject::StopAll(const QVariantList&) {
    // The newest first, so that no waiting request starts for a moment when an older one ends.
    for (const ComPtr<IAgentCtlRequest>& request : requests_.NewestFirst()) {
        bus::Stop(shown_(), request);
    }
    requests_.Look();
    return {};
}

void CharacterObject::CheckRoom() const {
    if (requests_.Full()) {
        Refuse(kErrorQueueFull,
               Tr("bus", "%1 requests from the bus are waiting or running already; wait for "
                         "RequestEnded, or call StopAll")
                   .arg(BusRequests::kLimit));
    }
}

QVariant CharacterObject::Queued(ComPtr<IAgentCtlRequest> request) {
    return QVariant::fromValue(requests_.Add(std::move(request)));
}

void CharacterObject::Send(const char* signal, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createSignal(
        QLatin1String(kObjectPath), QLatin1String(kInterface), QLatin1String(signal));
    message.setArguments(arguments);
    connection_.send(message);
}

} // namespace bus
