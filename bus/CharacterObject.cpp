// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterObject.h"

#include "CallCheck.h"
#include "CharacterAdaptor.h"
#include "Refusal.h"
#include "bus/BusNames.h"
#include "charfile/Vocabulary.h"
#include "translation/Tr.h"

#include <QDBusVariant>

#include <exception>
#include <limits>

namespace bus {
namespace {

using translation::Tr;

// A GUID in braces, as Voices gives each voice's.
constexpr qsizetype kGuidLength = 38;

// Length is counted in UTF-16 units, and a text exactly at the limit passes. The message takes the
// actual size as %1 and the limit as %2, in that order, and never the text itself.
void CheckLength(const QString& text, qsizetype limit, const QString& refusal) {
    if (text.size() > limit) {
        Refuse(kErrorTooLong, refusal.arg(text.size()).arg(limit));
    }
}

void CheckCommand(const QString& name, const QString& caption) {
    CheckLength(name, kCommandTextLimit,
                Tr("bus", "The command's name has %1 characters; a command's name has at most "
                          "%2"));
    CheckLength(caption, kCommandTextLimit,
                Tr("bus", "The command's caption has %1 characters; a command's caption has at "
                          "most %2"));
}

// A button other than right or middle is told as left, so a caller always gets one of three names.
QString ButtonName(SHORT button) {
    switch (button) {
    case MouseRight:
        return QLatin1String(kButtonRight);
    case MouseMiddle:
        return QLatin1String(kButtonMiddle);
    default:
        return QLatin1String(kButtonLeft);
    }
}

// A cause that is neither the user nor the window manager is told as a request's.
QString CauseName(SHORT cause) {
    switch (cause) {
    case CauseUser:
        return QLatin1String(kCauseUser);
    case CauseWindowManager:
        return QLatin1String(kCauseWindowManager);
    default:
        return QLatin1String(kCauseRequest);
    }
}

// A property's value, or its empty value when the character cannot be read: none is loaded.
template <class Read> auto Readable(Read&& read) -> decltype(read()) {
    // Only a Refusal is turned into the empty value: an empty list or string, false, or the point
    // 0, 0. Another exception passes through.
    try {
        return read();
    } catch (const Refusal&) {
        return {};
    }
}

} // namespace

// The initialisers run in the order the members are declared, and the later ones read shown_, not
// the parameter it was moved from. Voice() therefore needs shown_ to be set already. The voice
// found here counts as told, so PropertiesChanged follows only when a later one differs.
CharacterObject::CharacterObject(const QDBusConnection& connection, ShownCharacter shown)
    : shown_(std::move(shown)), outbox_(connection),
      requests_([this](std::uint32_t id) { outbox_.Send(&CharacterAdaptor::RequestStarted, id); },
                [this](std::uint32_t id, const char* status) {
                    outbox_.Send(&CharacterAdaptor::RequestEnded, id, QLatin1String(status));
                }),
      commands_(shown_.character), toldVoice_(Voice()), events_(shown_.control, *this) {
    RegisterVoiceTypes();
    // As a child of this object, the adaptor is deleted with it.
    new CharacterAdaptor(this);
}

CharacterObject::~CharacterObject() = default;

// Runs a method's body and returns its result. When the body throws, the error goes out through
// QDBusContext, and Qt D-Bus then ignores the value returned here, such as 0 for a request ID. For
// a void body the last line is simply void().
template <class Call> auto CharacterObject::Answered(Call&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const Refusal& refusal) {
        // Refusal does not derive from std::exception, so it needs a handler of its own, which
        // keeps the error name it was raised with.
        sendErrorReply(refusal.name, refusal.message);
    } catch (const std::exception& failure) {
        sendErrorReply(QLatin1String(kErrorRefused), QString::fromLocal8Bit(failure.what()));
    }
    return decltype(call())();
}

// Returning false passes the message on to Qt D-Bus, and true says that it has been dealt with
// here. Only a property Set that passes CheckCall reaches Write. A Refusal from the check or from
// Write becomes the error reply.
bool CharacterObject::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    QDBusMessage answer;
    bool written = false;
    try {
        if (CheckCall(message, CharacterAdaptor::staticMetaObject) == CallAnswer::ByQt) {
            return false;
        }
        const QVariantList arguments = message.arguments();
        // A Set carries the interface, the property's name and the value in a variant, so the name
        // is argument 1 and the new value argument 2.
        Write(arguments[1].toString(), qvariant_cast<QDBusVariant>(arguments[2]).variant());
        answer = message.createReply();
        written = true;
    } catch (const Refusal& refusal) {
        answer = message.createErrorReply(refusal.name, refusal.message);
    }
    // A caller may mark its message as wanting no reply, and then neither a result nor an error is
    // sent.
    if (message.isReplyRequired()) {
        connection.send(answer);
    }
    // Comes after the reply is handed over, and only for a Set that succeeded. Setting the voice
    // that was last told signals nothing.
    if (written) {
        TellVoice();
    }
    return true;
}

uint CharacterObject::Speak(const QString& text) {
    return Answered([&] {
        CheckLength(text, kTextLimit,
                    Tr("bus", "The text has %1 characters; the character speaks at most %2 at a "
                              "time"));
        // Room is checked before the character is asked, so that nothing starts to speak that
        // requests_ could not take in. The other methods that make a request keep the same order.
        CheckRoom();
        return Queued(bus::Speak(shown_.character(), text));
    });
}

uint CharacterObject::Play(const QString& animation) {
    return Answered([&] {
        CheckLength(animation, charfile::limits::kNameLength,
                    Tr("bus", "The animation's name has %1 characters; an animation's name has "
                              "at most %2"));
        CheckRoom();
        return Queued(bus::Play(shown_.character(), animation));
    });
}

// The bus gives 32-bit numbers but the control takes SHORT. Without the range check the cast would
// wrap: 40000 would become -25536, and the character would go to the wrong side. Both ends, -32768
// and 32767, are allowed.
uint CharacterObject::MoveTo(int x, int y) {
    return Answered([&] {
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
        return Queued(
            bus::MoveTo(shown_.character(), static_cast<SHORT>(x), static_cast<SHORT>(y)));
    });
}

uint CharacterObject::Show() {
    return Answered([&] {
        CheckRoom();
        return Queued(bus::Show(shown_.character()));
    });
}

uint CharacterObject::Hide() {
    return Answered([&] {
        CheckRoom();
        return Queued(bus::Hide(shown_.character()));
    });
}

void CharacterObject::Stop(uint request) {
    Answered([&] {
        // The ID is looked up among the bus's own requests first, so one that requests_ does not
        // hold is refused without a call to the character.
        const ComPtr<IAgentCtlRequest> open = requests_.Find(request);
        if (!open) {
            Refuse(kErrorUnknownRequest,
                   Tr("bus", "No request %1 from the bus is waiting or running").arg(request));
        }
        bus::Stop(shown_.character(), open);
    });
}

void CharacterObject::StopAll() {
    Answered([&] {
        // The newest first, so that no waiting request starts for a moment when an older one
        // ends.
        for (const ComPtr<IAgentCtlRequest>& request : requests_.NewestFirst()) {
            bus::Stop(shown_.character(), request);
        }
    });
}

void CharacterObject::AddCommand(const QString& name, const QString& caption) {
    Answered([&] {
        CheckCommand(name, caption);
        commands_.Add(name, caption);
    });
}

void CharacterObject::RemoveCommand(const QString& name) {
    Answered([&] {
        // Removing takes no caption. The empty one passes the check, so only the name is tested.
        CheckCommand(name, QString());
        commands_.Remove(name);
    });
}

QStringList CharacterObject::Animations() const {
    return Readable([&] { return AnimationNames(shown_.character()); });
}

VoiceList CharacterObject::Voices() const {
    // The installed voices do not depend on a loaded character, so this does not go through
    // Readable.
    return bus::Voices();
}

QString CharacterObject::Voice() const {
    // The bus:: is needed here and in the methods above, because a member of the same name hides
    // the free function.
    return Readable([&] { return bus::Voice(shown_.character()); });
}

QPoint CharacterObject::Position() const {
    return Readable([&] { return bus::Position(shown_.character()); });
}

bool CharacterObject::Visible() const {
    return Readable([&] { return bus::Visible(shown_.character()); });
}

void CharacterObject::CheckRoom() const {
    if (requests_.Full()) {
        Refuse(kErrorQueueFull,
               Tr("bus", "%1 requests from the bus are waiting or running already; wait for "
                         "RequestEnded, or call StopAll")
                   .arg(BusRequests::kLimit));
    }
}

// The ID returned here is the one a caller later gives to Stop.
uint CharacterObject::Queued(ComPtr<IAgentCtlRequest> request) {
    return requests_.Add(std::move(request));
}

void CharacterObject::Write(const QString& property, const QVariant& value) {
    // CallCheck lets only the writable properties of the description by, with a value of
    // their type; a writable one that this does not know is refused, never taken for another.
    if (property != QLatin1String("Voice")) {
        Refuse("org.freedesktop.DBus.Error.PropertyReadOnly",
               Tr("bus", "The property %1 can be read, not set").arg(property));
    }
    const QString voice = value.toString();
    // The 38 characters are 32 hexadecimal digits, 4 hyphens and 2 braces. This only bounds the
    // length: a shorter text goes on to SetVoice.
    CheckLength(voice, kGuidLength,
                Tr("bus", "The voice has %1 characters; the GUID of one of Voices has %2"));
    SetVoice(shown_.character(), voice);
}

// Called after a successful Set and after each event heard, so it compares with the last voice
// told and sends one signal per change. With no character loaded the voice reads as empty, and
// that change is told too.
void CharacterObject::TellVoice() {
    const QString voice = Voice();
    if (voice != toldVoice_) {
        toldVoice_ = voice;
        outbox_.Changed("Voice", voice);
    }
}

// This event carries no character ID to test with Ours, so the request is handed to requests_ as
// it is.
void CharacterObject::RequestStarted(IAgentCtlRequest& request) {
    requests_.RequestStarted(request);
}

void CharacterObject::RequestEnded(IAgentCtlRequest& request) {
    requests_.RequestEnded(request);
}

// The control reports clicks on every character it has loaded; those on others than the shown one
// are dropped. The same test guards the events below.
void CharacterObject::Clicked(const std::u16string& character, SHORT button, SHORT x, SHORT y) {
    if (Ours(character)) {
        outbox_.Send(&CharacterAdaptor::Clicked, ButtonName(button), x, y);
    }
}

void CharacterObject::Shown(const std::u16string& character, SHORT cause) {
    if (Ours(character)) {
        outbox_.Send(&CharacterAdaptor::Shown, CauseName(cause));
        // The new value comes from the event itself, not from reading the character again.
        outbox_.Changed("Visible", true);
    }
}

void CharacterObject::Hidden(const std::u16string& character, SHORT cause) {
    if (Ours(character)) {
        outbox_.Send(&CharacterAdaptor::Hidden, CauseName(cause));
        outbox_.Changed("Visible", false);
    }
}

void CharacterObject::Moved(const std::u16string& character, SHORT x, SHORT y) {
    if (Ours(character)) {
        outbox_.Changed("Position", QPoint(x, y));
    }
}

// Two tests must pass: the character is the shown one, and commands_ holds the name. A menu
// command it does not hold is not signalled.
void CharacterObject::CommandChosen(const std::u16string& character, const std::u16string& name) {
    const QString command = QString::fromStdU16String(name);
    if (Ours(character) && commands_.Holds(command)) {
        outbox_.Send(&CharacterAdaptor::CommandChosen, command);
    }
}

// Runs after every event, even one that has no signal. The control's events include none for a
// change of voice, so a voice changed elsewhere than on the bus is noticed here, at the next
// event.
void CharacterObject::Heard() {
    commands_.Follow();
    TellVoice();
}

} // namespace bus
