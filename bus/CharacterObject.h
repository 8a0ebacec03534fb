// SPDX-License-Identifier: GPL-3.0-or-later
// The object /org/familiar/Character: the methods and properties that the adaptor generated
// from org.familiar.Character.xml calls, each answered at once with a request ID or with an
// error in our words, and the signals of what the control tells. Every call is looked at first
// (CallCheck), so nothing a caller sends reaches the user as a message box, and no text it sends
// is longer than its limit or shown back whole.
#pragma once

#include "BusCommands.h"
#include "BusRequests.h"
#include "BusSignals.h"
#include "CharacterCalls.h"
#include "ControlEvents.h"
#include "VoiceEntry.h"
#include "bus/ShownCharacter.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPoint>
#include <QStringList>

namespace bus {

class CharacterObject final : public QDBusVirtualObject,
                              protected QDBusContext,
                              private ControlEvents::Listener {
    Q_OBJECT
    Q_PROPERTY(QStringList Animations READ Animations)
    Q_PROPERTY(bus::VoiceList Voices READ Voices)
    // Written by a Set only, which the object answers itself (Write), never Qt through the adaptor.
    Q_PROPERTY(QString Voice READ Voice)
    Q_PROPERTY(QPoint Position READ Position)
    Q_PROPERTY(bool Visible READ Visible)

public:
    CharacterObject(const QDBusConnection& connection, ShownCharacter shown);
    ~CharacterObject() override;
    // The connection its signals go out on, when the one before was dropped.
    void Rebind(const QDBusConnection& connection) { outbox_.Rebind(connection); }
    // Whether the control's events are heard, without which no request would be told as ended.
    bool Hears() const { return events_.Advised(); }

    // Qt's introspection shows the adaptor's interface.
    QString introspect(const QString&) const override { return {}; }
    // Refuses the wrong calls and answers a Set; the rest goes on to Qt D-Bus and the adaptor.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // The interface's methods.
    uint Speak(const QString& text);
    uint Play(const QString& animation);
    uint MoveTo(int x, int y);
    uint Show();
    uint Hide();
    void Stop(uint request);
    void StopAll();
    void AddCommand(const QString& name, const QString& caption);
    void RemoveCommand(const QString& name);

    // The interface's properties; with no character loaded, those of the character are empty.
    QStringList Animations() const;
    VoiceList Voices() const;
    QString Voice() const;
    QPoint Position() const;
    bool Visible() const;

    // Tells every request still open as ended, before the object leaves the bus.
    void EndAll() { requests_.EndAll(); }

private:
    // A method's result, or, when it is refused, the error sent in our words.
    template <class Call> auto Answered(Call&& call) -> decltype(call());
    // Room for one more request, or the error that there is none.
    void CheckRoom() const;
    uint Queued(ComPtr<IAgentCtlRequest> request);
    // The one writable property's writer.
    void Write(const QString& property, const QVariant& value);
    // PropertiesChanged of Voice once it is not the voice last told.
    void TellVoice();
    bool Ours(const std::u16string& character) const { return character == shown_.id; }

    void RequestStarted(IAgentCtlRequest& request) override;
    void RequestEnded(IAgentCtlRequest& request) override;
    void Clicked(const std::u16string& character, SHORT button, SHORT x, SHORT y) override;
    void Shown(const std::u16string& character, SHORT cause) override;
    void Hidden(const std::u16string& character, SHORT cause) override;
    void Moved(const std::u16string& character, SHORT x, SHORT y) override;
    void CommandChosen(const std::u16string& character, const std::u16string& name) override;
    void Heard() override;

    ShownCharacter shown_;
    BusSignals outbox_;
    BusRequests requests_;
    BusCommands commands_;
    QString toldVoice_;
    // Last, so that it is heard only once the rest is made, and no more before the rest goes.
    ControlEvents events_;
};

} // namespace bus
