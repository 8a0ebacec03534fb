// SPDX-License-Identifier: GPL-3.0-or-later
// The running familiar's character as familiar-say reaches it on the session bus: its calls,
// their refusals in familiar's words, and the wait for the requests to end.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantList>

#include <cstdint>
#include <map>
#include <string>

namespace say {

// familiar-say's exit status.
enum class Outcome { Done = 0, Refused = 1, Usage = 2, NotRunning = 3 };

struct Answer {
    Outcome outcome = Outcome::Done;
    std::string message;
    std::uint32_t request = 0;
};

class CharacterClient : public QObject {
    Q_OBJECT

public:
    CharacterClient();

    // Done when familiar is there to call, else why not.
    Answer Reach();
    // A method that queues a request: its ID, or why it was refused.
    Answer Queue(const char* method, const QVariantList& arguments);
    // Sets the voice that `wanted` names (a GUID, a name or a language).
    Answer ChooseVoice(const std::string& wanted);
    // Returns once each request ended or familiar left the bus; `what` says what each was,
    // for the message when one did not run to its end.
    Answer WaitFor(const std::map<std::uint32_t, std::string>& what);

private slots:
    void RequestEnded(uint request, const QString& status);
    void FamiliarLeft();

private:
    Answer Call(const QString& interface, const char* method, const QVariantList& arguments,
                QVariant* result);

    QDBusConnection bus_;
    std::map<std::uint32_t, QString> ended_;
    bool left_ = false;
};

} // namespace say
