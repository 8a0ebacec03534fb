// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus connection the character is offered on: one of its own rather than Qt's shared
// one, so that the limits set on it against a hostile caller bind nothing else, and made again,
// with the object registered and the name taken, whenever the bus drops it.
#pragma once

#include "CharacterObject.h"

#include <QObject>
#include <QString>

#include <memory>

namespace bus {

class SessionLink final : public QObject {
    Q_OBJECT

public:
    explicit SessionLink(ShownCharacter shown);
    // Tells the requests still open as ended and leaves the bus.
    ~SessionLink() override;

private slots:
    // The connection is gone: a message past its limit, or the bus itself closed it.
    void Dropped();

private:
    // Connects, sets the limits, registers the object and takes the name; false leaves the
    // character off the bus.
    bool Offer();
    void Leave();

    ShownCharacter shown_;
    std::unique_ptr<CharacterObject> object_;
    // Each connection is named anew, so that a dropped one never stands for the next.
    QString name_;
    int made_ = 0;
};

} // namespace bus
