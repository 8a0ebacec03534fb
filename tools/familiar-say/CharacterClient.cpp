// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterClient.h"

#include "VoiceChoice.h"
#include "bus/BusNames.h"
#include "text/CodePage.h"
#include "translation/Tr.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>

namespace say {
namespace {

using translation::Filled;
using translation::Tr;

// Calls the running familiar over the session bus and follows the requests it queues there. The
// constructor subscribes to the end of requests and to familiar leaving the bus; the two slots
// only record what they hear, in ended_ and left_. Queue and ChooseVoice go through Call, which
// sorts a D-Bus error into familiar being gone or familiar refusing. WaitFor then runs the event
// loop until the records cover the IDs that Queue returned, or familiar has left.
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// Errors that mean no familiar answers, as opposed to one that refuses.
bool MeansNotRunning(const QString& error) {
    // An error not listed here counts as a refusal, and Call shows its message to the user.
    // NoReply is also what a call that timed out gives, so a familiar that hangs is reported as
    // not running.
    return error == "org.freedesktop.DBus.Error.ServiceUnknown" ||
           error == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
           error == "org.freedesktop.DBus.Error.NoReply" ||
           error == "org.freedesktop.DBus.Error.Disconnected" ||
           error == "org.freedesktop.DBus.Error.NoServer";
}

std::string NotRunningMessage() {
    return Filled(Tr("familiar-say", "familiar is not running on this session bus"));
}

// Reads an array of structures of three strings, in the order the service lists them. An entry
// whose ID does not parse as a GUID is left out.
std::vector<tools::NamedVoice> ReadVoices(const QVariant& value) {
    std::vector<tools::NamedVoice> voices;
    const QDBusArgument list = qvariant_cast<QDBusArgument>(value);
    list.beginArray();
    while (!list.atEnd()) {
        QString id;
        QString name;
        QString language;
        list.beginStructure();
        list >> id >> name >> language;
        list.endStructure();
        if (const std::optional<GUID> guid = GUIDFromString(id.toStdU16String())) {
            // The bus sends ID, name, language, but NamedVoice takes the language before the name.
            voices.push_back({*guid, language.toStdString(), name.toStdString()});
        }
    }
    list.endArray();
    return voices;
}

} // namespace

CharacterClient::CharacterClient() : bus_(QDBusConnection::sessionBus()) {
    // Without a bus nothing is subscribed; Reach checks the connection again and reports it.
    if (!bus_.isConnected()) {
        return;
    }
    // Listening starts before any request is made, so that no end is missed.
    bus_.connect(QLatin1String(bus::kServiceName), QLatin1String(bus::kObjectPath),
                 QLatin1String(bus::kInterface), QStringLiteral("RequestEnded"), this,
                 SLOT(RequestEnded(uint, QString)));
    // Without this watch WaitFor would sleep forever once familiar quit, as no end would come for
    // the requests still open.
    auto* watcher = new QDBusServiceWatcher(QLatin1String(bus::kServiceName), bus_,
                                            QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &CharacterClient::FamiliarLeft);
}

Answer CharacterClient::Reach() {
    if (!bus_.isConnected()) {
        return {Outcome::NotRunning,
                Filled(Tr("familiar-say", "familiar is not running: there is no session bus"))};
    }
    // Only asks who is on the bus; it does not start familiar.
    if (!bus_.interface()->isServiceRegistered(QLatin1String(bus::kServiceName))) {
        return {Outcome::NotRunning, NotRunningMessage()};
    }
    return {};
}

Answer CharacterClient::Call(const QString& interface, const char* method,
                             const QVariantList& arguments, QVariant* result) {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(bus::kServiceName),
                                                       QLatin1String(bus::kObjectPath), interface,
                                                       QLatin1String(method));
    call.setArguments(arguments);
    // Blocks until the reply without running the event loop. An end signalled meanwhile is
    // delivered later, when WaitFor processes events.
    const QDBusMessage reply = bus_.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (MeansNotRunning(reply.errorName())) {
            return {Outcome::NotRunning, NotRunningMessage()};
        }
        return {Outcome::Refused, reply.errorMessage().toStdString()};
    }
    // On an error or an empty reply `result` keeps what the caller put in it.
    if (result && !reply.arguments().isEmpty()) {
        *result = reply.arguments().front();
    }
    return {};
}

Answer CharacterClient::Queue(const char* method, const QVariantList& arguments) {
    QVariant request;
    Answer answer = Call(QLatin1String(bus::kInterface), method, arguments, &request);
    // After a failed call the variant is still empty and the ID becomes 0.
    answer.request = request.toUInt();
    return answer;
}

Answer CharacterClient::ChooseVoice(const std::string& wanted) {
    QVariant listed;
    const Answer read = Call(QLatin1String(kProperties), "Get",
                             {QLatin1String(bus::kInterface), QStringLiteral("Voices")}, &listed);
    if (read.outcome != Outcome::Done) {
        return read;
    }
    // Get wraps the property in a variant of its own, which has to be opened before the array can
    // be read.
    const tools::VoicesFound found =
        tools::VoicesNamed(ReadVoices(qvariant_cast<QDBusVariant>(listed).variant()), wanted);
    const std::vector<tools::NamedVoice>& named = found.voices;
    // Tested before the list is used, since an ambiguous name comes with its candidates, and
    // taking the first would pick one silently.
    if (found.ambiguous) {
        return {Outcome::Refused, tools::AmbiguousName(wanted, named)};
    }
    if (named.empty()) {
        return {Outcome::Refused,
                Filled(Tr("familiar-say",
                          "no voice is named \"%1\": the property Voices lists them, by GUID, "
                          "name and language"),
                       wanted)};
    }
    // Several voices may be left without being ambiguous, as for a language; the first one is set.
    const QString id = QString::fromStdU16String(StringFromGUID(named.front().id));
    // Set expects its third argument as a D-Bus variant. A bare string would give the call another
    // signature.
    return Call(QLatin1String(kProperties), "Set",
                {QLatin1String(bus::kInterface), QStringLiteral("Voice"),
                 QVariant::fromValue(QDBusVariant(id))},
                nullptr);
}

Answer CharacterClient::WaitFor(const std::map<std::uint32_t, std::string>& what) {
    QEventLoop loop;
    const auto allEnded = [&] {
        for (const auto& [request, name] : what) {
            if (!ended_.contains(request)) {
                return false;
            }
        }
        return true;
    };
    // The condition is tested before each sleep, so an empty `what` or ends already recorded
    // return at once.
    while (!allEnded() && !left_) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Goes by rising ID and reports the first request that fell short. If 4 failed and familiar
    // left before 5 ended, the answer is that 4 failed; had 4 completed, it would be that familiar
    // left.
    for (const auto& [request, name] : what) {
        const auto found = ended_.find(request);
        if (found == ended_.end()) {
            return {Outcome::NotRunning,
                    Filled(Tr("familiar-say", "familiar left before %1 ended"), name)};
        }
        if (found->second == QLatin1String(bus::kEndedFailed)) {
            return {Outcome::Refused, Filled(Tr("familiar-say", "%1 failed"), name)};
        }
        if (found->second != QLatin1String(bus::kEndedComplete)) {
            return {Outcome::Refused,
                    Filled(Tr("familiar-say", "%1 was interrupted before its end"), name)};
        }
    }
    return {};
}

void CharacterClient::RequestEnded(uint request, const QString& status) {
    // Kept for any ID, awaited or not, because the end may be heard before the caller has passed
    // the ID to WaitFor.
    ended_[request] = status;
}

void CharacterClient::FamiliarLeft() {
    // Never reset, so a familiar that comes back does not revive a wait for requests of the one
    // that left.
    left_ = true;
}

} // namespace say
