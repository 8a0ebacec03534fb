// SPDX-License-Identifier: GPL-3.0-or-later
// Sends many Speak calls to familiar's character on the session bus without waiting for each,
// as a script in a loop would, and counts the answers: bus_flood COUNT TEXT_LENGTH prints
// "accepted A full F other O" and the first other error, if any.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bus_flood COUNT TEXT_LENGTH\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const QString text(std::atoi(argv[2]), QLatin1Char('a'));
    QDBusConnection bus = QDBusConnection::sessionBus();
    int accepted = 0;
    int full = 0;
    int other = 0;
    QString firstOther;
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.familiar.Character", "/org/familiar/Character", "org.familiar.Character", "Speak");
        call << text;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 60'000), &application);
        QObject::connect(
            watcher, &QDBusPendingCallWatcher::finished, [&](QDBusPendingCallWatcher* w) {
                const QDBusMessage reply = w->reply();
                if (reply.type() != QDBusMessage::ErrorMessage) {
                    ++accepted;
                } else if (reply.errorName() == "org.familiar.Character.Error.QueueFull") {
                    ++full;
                } else if (++other == 1) {
                    firstOther = reply.errorName() + ": " + reply.errorMessage();
                }
                w->deleteLater();
                if (++answered == count) {
                    application.quit();
                }
            });
    }
    if (count > 0) {
        application.exec();
    }
    std::printf("accepted %d full %d other %d\n", accepted, full, other);
    if (other > 0) {
        std::printf("%s\n", qPrintable(firstOther));
    }
    return 0;
}
