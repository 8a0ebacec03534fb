// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test's own, ended with it.
#pragma once

#include <QProcess>
#include <QString>

// A bound on a hang, never a measure: every wait ends as soon as its condition holds.
inline constexpr int kHangMs = 60'000;

class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForReadyRead(kHangMs)) {
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
