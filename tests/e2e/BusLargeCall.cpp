// SPDX-License-Identifier: GPL-3.0-or-later
// Sends familiar's character on the session bus one call whose text argument is LENGTH
// characters long, and prints the answer: "reply", or the error's name and how many characters
// its message has. bus_large_call KIND LENGTH, KIND one of speak, play, voice (set as the Voice
// property), property (a property's name to get), interface (an interface's name to get all
// of) and unknown (a method the interface does not have).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bus_large_call speak|play|voice|property|interface|unknown "
                             "LENGTH\n");
        return 2;
    }
    const QString kind = QString::fromLatin1(argv[1]);
    const QString text(std::atoll(argv[2]), QLatin1Char('a'));
    const QString name = QStringLiteral("org.familiar.Character");
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const auto call = [&](const QString& interface, const QString& method) {
        return QDBusMessage::createMethodCall(name, QStringLiteral("/org/familiar/Character"),
                                              interface, method);
    };
    QDBusMessage message;
    if (kind == "speak" || kind == "play") {
        message = call(name, kind == "speak" ? QStringLiteral("Speak") : QStringLiteral("Play"));
        message << text;
    } else if (kind == "voice") {
        message = call(properties, QStringLiteral("Set"));
        message << name << QStringLiteral("Voice") << QVariant::fromValue(QDBusVariant(text));
    } else if (kind == "property") {
        message = call(properties, QStringLiteral("Get"));
        message << name << text;
    } else if (kind == "interface") {
        message = call(properties, QStringLiteral("GetAll"));
        message << text;
    } else if (kind == "unknown") {
        message = call(name, QStringLiteral("Bogus"));
        message << text;
    } else {
        std::fprintf(stderr, "bus_large_call: no kind \"%s\"\n", argv[1]);
        return 2;
    }
    // Long enough for a message of 100 MiB on a loaded machine: a bound, not a measure.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(message, QDBus::Block, 120'000);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        std::printf("%s %lld\n", qPrintable(answer.errorName()),
                    static_cast<long long>(answer.errorMessage().size()));
    } else {
        std::printf("reply\n");
    }
    return 0;
}
