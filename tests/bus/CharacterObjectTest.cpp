// SPDX-License-Identifier: GPL-3.0-or-later
// familiar's character on a session bus of the test's own, served as the program serves it,
// over a fake control and characters: wrong calls refused in our words, right ones reaching the
// character through the generated adaptor and Qt's Properties, and what the control's events
// tell sent at once as the signals of the interface.
#include "CharacterObject.h"
#include "BusFakes.h"
#include "CharacterAdaptor.h"
#include "PrivateBus.h"
#include "bus/BusNames.h"
#include "bus/CharacterBus.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaProperty>
#include <QObject>
#include <QPoint>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Drives a served character object from a D-Bus client that lives in the same process and on the
// same thread. For each test the fixture serves a CharacterBus over a fake control and subscribes
// one recorder to the interface's signals and to PropertiesChanged. Method calls go in through
// Call, and control events through the sink the fake control was advised with. The signals that
// come back gather as text in heard_.said, which a test compares once HeardAll has seen enough of
// them. A test changes or unloads the character by assigning shown_, which the bus reads through a
// callback.
const QString kName = QLatin1String(bus::kServiceName);
const QString kPath = QLatin1String(bus::kObjectPath);
const QString kInterface = QLatin1String(bus::kInterface);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The signals a caller hears, each as "Member(arguments)".
class Heard final : public QObject {
    Q_OBJECT

public:
    // In order of arrival. Tests clear it to count from a known point.
    QStringList said;

public slots:
    // Taking the whole message lets one slot serve signals of every signature. Clicked with
    // "right", 40 and 50 becomes "Clicked(right, 40, 50)".
    void Got(const QDBusMessage& message) {
        QStringList arguments;
        for (const QVariant& argument : message.arguments()) {
            arguments << Text(argument);
        }
        said << message.member() + QLatin1Char('(') + arguments.join(QLatin1String(", ")) +
                    QLatin1Char(')');
    }

private:
    // Qt hands over plain values ready to print, but leaves structures and maps as a QDBusArgument
    // still to be read. An empty string list prints as nothing, which is why the expected
    // PropertiesChanged texts end in ", )": their last argument, the invalidated names, is empty.
    static QString Text(const QVariant& value) {
        if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
            return value.toString();
        }
        const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
        // Only the (ii) structure, a position, is told apart here. Any other compound argument is
        // read as a map of names to variants, so a signal with a new compound type needs a branch
        // of its own.
        if (argument.currentSignature() == QLatin1String("(ii)")) {
            const QPoint place = qdbus_cast<QPoint>(argument);
            return QStringLiteral("%1,%2").arg(place.x()).arg(place.y());
        }
        QVariantMap changed;
        argument >> changed;
        QStringList values;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
            // The call is recursive because a value in the map can itself be a structure: Position
            // comes out as "Position=300,200". QVariantMap keeps its keys sorted, so the text does
            // not depend on the order sent.
            values << it.key() + QLatin1Char('=') + Text(it.value());
        }
        return values.join(QLatin1String(", "));
    }
};

class CharacterObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus_ = std::make_unique<PrivateBus>();
        // libdbus reads the session bus's address once, so one bus serves every test here.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->Address().toUtf8());
    }
    static void TearDownTestSuite() { bus_.reset(); }

    void SetUp() override {
        ASSERT_FALSE(bus_->Address().isEmpty()) << "dbus-daemon did not start";
        // The callback reads shown_ anew each time, so assigning shown_ is enough to swap the
        // character. Events count only when they carry the name given here, "MyAgent".
        served_.emplace(
            bus::ShownCharacter{ComPtr<IUnknown>(control_), u"MyAgent", [this] { return shown_; }});
        // A connection of its own, so calls and signals really pass through the daemon. Qt keeps
        // connections by name, and TearDown must drop this one for the next test to start with a
        // fresh one.
        client_ = QDBusConnection::connectToBus(bus_->Address(), QStringLiteral("client"));
        ASSERT_TRUE(client_.isConnected());
        for (const char* member :
             {"RequestStarted", "RequestEnded", "Clicked", "Shown", "Hidden", "CommandChosen"}) {
            client_.connect(kName, kPath, kInterface, QLatin1String(member), &heard_,
                            SLOT(Got(QDBusMessage)));
        }
        client_.connect(kName, kPath, kProperties, QStringLiteral("PropertiesChanged"), &heard_,
                        SLOT(Got(QDBusMessage)));
    }
    // Runs even when an assertion in SetUp failed, so it must cope with an empty served_. The bus
    // goes first, while the control and the character it refers to still exist.
    void TearDown() override {
        served_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    QDBusMessage Call(const QString& member, const QVariantList& arguments = {},
                      const QString& interface = kInterface, const QString& path = kPath) {
        // The defaults address the character's own interface. Tests pass kProperties or the
        // introspection interface for what Qt answers itself. A failure or a timeout comes back as
        // an error message, so callers check its type or error name.
        QDBusMessage message = QDBusMessage::createMethodCall(kName, path, interface, member);
        message.setArguments(arguments);
        // The object answers on this very thread, so the wait goes on handling events.
        return client_.call(message, QDBus::BlockWithGui, kHangMs);
    }
    // Waits until the caller has heard `count` signals in all.
    bool HeardAll(qsizetype count) {
        // Counts from the last clear, including signals that arrived during a Call. Surplus
        // signals pass here too, and show up only when the test compares the whole list.
        return QTest::qWaitFor([&] { return heard_.said.size() >= count; }, kHangMs);
    }
    // Valid only once a CharacterBus has advised its sink. It stays valid after served_ is reset,
    // since the fake control keeps its reference.
    IAgentCtlEvents& Sink() { return *control_->sink.Get(); }

    static inline std::unique_ptr<PrivateBus> bus_;
    ComPtr<FakeControl> control_ = com::Make<FakeControl>();
    // Numbers its requests from 100, so a test can recognise the ID that Speak returns.
    ComPtr<FakeCharacter> genie_ = com::Make<FakeCharacter>(100);
    ComPtr<IAgentCtlCharacterEx> shown_{genie_};
    // Optional, so that a test can end the bus before TearDown does. It is declared after the
    // fakes and therefore destroyed before them.
    std::optional<bus::CharacterBus> served_;
    QDBusConnection client_{QString()};
    Heard heard_;
};

TEST_F(CharacterObjectTest, WrongCallsAreRefusedInOurWords) {
    const QString longName(bus::kCommandTextLimit + 1, QLatin1Char('n'));
    // Each call is kept as a function because it must run only after the loop has set shown_ for
    // its row.
    const struct {
        const char* what;
        std::function<QDBusMessage()> call;
        bool loaded;
        const char* error;
    } rows[] = {
        {"a call below the object", [&] { return Call("Show", {}, kInterface, kPath + "/Arm"); },
         true, "org.freedesktop.DBus.Error.UnknownObject"},
        {"a method introspection does not have",
         [&] { return Call("Describe", {}, "org.freedesktop.DBus.Introspectable"); }, true,
         "org.freedesktop.DBus.Error.UnknownMethod"},
        {"all properties of another interface",
         [&] { return Call("GetAll", {"org.example.Other"}, kProperties); }, true,
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {"Get without the property", [&] { return Call("Get", {kInterface}, kProperties); }, true,
         "org.freedesktop.DBus.Error.UnknownMethod"},
        {"a command's name past its limit",
         [&] {
             return Call("AddCommand", {longName, QStringLiteral("Hello")});
         },
         true, bus::kErrorTooLong},
        {"a command's caption past its limit",
         [&] {
             return Call("AddCommand", {QStringLiteral("greet"), longName});
         },
         true, bus::kErrorTooLong},
        {"a text with no character loaded", [&] { return Call("Speak", {QStringLiteral("Hi")}); },
         false, bus::kErrorRefused},
        {"a command with no character loaded",
         [&] {
             return Call("AddCommand", {QStringLiteral("greet"), QStringLiteral("Hello")});
         },
         false, bus::kErrorRefused},
    };
    for (const auto& row : rows) {
        // Null stands for no character loaded.
        shown_ = row.loaded ? ComPtr<IAgentCtlCharacterEx>(genie_) : nullptr;
        const QDBusMessage answer = row.call();
        EXPECT_EQ(answer.errorName(), QLatin1String(row.error)) << row.what;
        EXPECT_FALSE(answer.errorMessage().isEmpty()) << row.what;
        // The refusal must say something, yet stay within 300 characters even where the argument
        // was too long.
        EXPECT_LE(answer.errorMessage().size(), 300)
            << row.what << ": " << qPrintable(answer.errorMessage());
    }
    // Neither the overlong commands nor the one sent with no character loaded got as far as the
    // menu.
    EXPECT_TRUE(genie_->commands.empty());
}

TEST_F(CharacterObjectTest, RightCallsReachTheCharacterThroughTheAdaptorAndQtsProperties) {
    const QDBusMessage spoken = Call("Speak", {QStringLiteral("Hello")});
    ASSERT_EQ(spoken.type(), QDBusMessage::ReplyMessage) << qPrintable(spoken.errorMessage());
    // The first number the fake gives out, so the reply carries the character's own request ID.
    EXPECT_EQ(spoken.arguments().value(0).toUInt(), 100U);

    const QString voice = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // Set takes its value as a variant. A bare string would give the call another signature, hence
    // the QDBusVariant.
    const QDBusMessage set =
        Call("Set", {kInterface, QStringLiteral("Voice"), QVariant::fromValue(QDBusVariant(voice))},
             kProperties);
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << qPrintable(set.errorMessage());
    EXPECT_EQ(genie_->voice, voice.toStdU16String());
    ASSERT_TRUE(HeardAll(1));
    EXPECT_EQ(heard_.said,
              QStringList{"PropertiesChanged(" + kInterface + ", Voice=" + voice + ", )"});

    const QDBusMessage read = Call("Get", {kInterface, QStringLiteral("Voice")}, kProperties);
    EXPECT_EQ(qvariant_cast<QDBusVariant>(read.arguments().value(0)).variant().toString(), voice);
    const QDBusMessage all = Call("GetAll", {kInterface}, kProperties);
    // The map's keys come sorted, so the expected names are in alphabetical order. Animations and
    // Position are listed although the fake answers E_NOTIMPL for its animation names and its
    // place.
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments().value(0)).keys(),
              (QStringList{"Animations", "Position", "Visible", "Voice", "Voices"}));
    const QDBusMessage described = Call("Introspect", {}, "org.freedesktop.DBus.Introspectable");
    EXPECT_TRUE(described.arguments().value(0).toString().contains("<method name=\"AddCommand\">"));
}

// Every property the description has is the object's, of the same type: the adaptor reads each
// by its name, which the build does not check.
TEST_F(CharacterObjectTest, EveryDescribedPropertyIsTheObjects) {
    const QMetaObject& described = CharacterAdaptor::staticMetaObject;
    const QMetaObject& object = bus::CharacterObject::staticMetaObject;
    // Starting at the offset skips what the adaptor inherits from QObject, such as objectName.
    for (int i = described.propertyOffset(); i < described.propertyCount(); ++i) {
        const QMetaProperty property = described.property(i);
        // Gives -1 for an unknown name, so the assertion below must stop the test before the index
        // is used.
        const int own = object.indexOfProperty(property.name());
        ASSERT_GE(own, 0) << property.name();
        EXPECT_EQ(object.property(own).metaType(), property.metaType()) << property.name();
    }
}

TEST_F(CharacterObjectTest, ARequestIsToldStartedThenEndedWhenTheControlTellsItsEnd) {
    const uint id = Call("Speak", {QStringLiteral("Hello")}).arguments().value(0).toUInt();
    // Stopped while it waited: the control tells only its end.
    const ComPtr<FakeRequest> request = genie_->lastRequest;
    // Set before the event, because the word "interrupted" comes from the request's status. The
    // fake starts out as pending.
    request->SetStatus(RequestInterrupted);
    Sink().RequestComplete(request.Get());
    ASSERT_TRUE(HeardAll(2));
    // One event gives two signals: the start is told first although the control never reported it.
    EXPECT_EQ(heard_.said, (QStringList{QStringLiteral("RequestStarted(%1)").arg(id),
                                        QStringLiteral("RequestEnded(%1, interrupted)").arg(id)}));
}

TEST_F(CharacterObjectTest, TheCharactersEventsAreToldAsSignals) {
    WideString ours(u"MyAgent");
    WideString other(u"Other");
    // The rows run in turn on the same bus and character, so each starts from the state the one
    // before left.
    const struct {
        const char* what;
        std::function<void(IAgentCtlEvents&)> event;
        QStringList told;
    } rows[] = {
        {"a right-click",
         [&](IAgentCtlEvents& sink) { sink.Click(ours.Get(), MouseRight, 0, 40, 50); },
         {"Clicked(right, 40, 50)"}},
        {"a middle click",
         [&](IAgentCtlEvents& sink) { sink.Click(ours.Get(), MouseMiddle, 0, 1, 2); },
         {"Clicked(middle, 1, 2)"}},
        {"Hide on its menu",
         [&](IAgentCtlEvents& sink) { sink.Hide(ours.Get(), CauseUser); },
         {"Hidden(user)", "PropertiesChanged(" + kInterface + ", Visible=false, )"}},
        {"the window manager's close",
         [&](IAgentCtlEvents& sink) { sink.Hide(ours.Get(), CauseWindowManager); },
         {"Hidden(window-manager)", "PropertiesChanged(" + kInterface + ", Visible=false, )"}},
        {"a show request",
         [&](IAgentCtlEvents& sink) { sink.Show(ours.Get(), CauseRequest); },
         {"Shown(request)", "PropertiesChanged(" + kInterface + ", Visible=true, )"}},
        {"a drag",
         [&](IAgentCtlEvents& sink) { sink.Move(ours.Get(), 300, 200, CauseUser); },
         {"PropertiesChanged(" + kInterface + ", Position=300,200, )"}},
        {"another character's hide",
         [&](IAgentCtlEvents& sink) { sink.Hide(other.Get(), CauseUser); },
         {}},
        {"a command the bus did not add",
         [&](IAgentCtlEvents& sink) {
             WideString name(u"unknown");
             sink.Command(ours.Get(), name.Get());
         },
         {}},
    };
    for (const auto& row : rows) {
        heard_.said.clear();
        row.event(Sink());
        // A click after it, so that what it tells, or that it tells nothing, is heard before.
        Sink().Click(ours.Get(), MouseLeft, 0, 9, 9);
        // One more than the row tells, for the closing click: a hide waits for three, an unknown
        // command for one. An unexpected signal would be heard before that click and break the
        // comparison.
        ASSERT_TRUE(HeardAll(row.told.size() + 1)) << row.what;
        EXPECT_EQ(heard_.said, row.told + QStringList{"Clicked(left, 9, 9)"}) << row.what;
    }
}

TEST_F(CharacterObjectTest, CommandsFollowTheShownCharacterAndAreToldWhenChosen) {
    ASSERT_EQ(Call("AddCommand", {QStringLiteral("greet"), QStringLiteral("Hello")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(genie_->commands, std::vector<std::string>{"greet: Hello"});

    // The window opens another character: the next event finds it, and it gets the command.
    const ComPtr<FakeCharacter> robot = com::Make<FakeCharacter>(200);
    // Nothing tells the bus of the swap. It shows only in what the callback returns next.
    shown_ = ComPtr<IAgentCtlCharacterEx>(robot);
    WideString ours(u"MyAgent");
    Sink().Show(ours.Get(), CauseRequest);
    // A show tells both Shown and PropertiesChanged. Waiting for the two keeps them from landing
    // in the list after it is cleared below.
    ASSERT_TRUE(HeardAll(2));
    EXPECT_EQ(robot->commands, std::vector<std::string>{"greet: Hello"});

    heard_.said.clear();
    WideString greet(u"greet");
    Sink().Command(ours.Get(), greet.Get());
    ASSERT_TRUE(HeardAll(1));
    EXPECT_EQ(heard_.said, QStringList{"CommandChosen(greet)"});

    // Removal must reach the robot, the character shown now, and not the one the command was first
    // added to.
    ASSERT_EQ(Call("RemoveCommand", {QStringLiteral("greet")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(robot->commands.empty());
}

TEST_F(CharacterObjectTest, TheSinkIsUnadvisedAndCutOffWhenTheBusGoes) {
    // The later reset in TearDown then finds nothing left to end.
    served_.reset();
    // Exactly one entry: unadvised once, with the cookie that Advise gave.
    EXPECT_EQ(control_->unadvised, std::vector<DWORD>{FakeControl::kCookie});
    // The control may still hold the sink and call it: nothing is told, nothing breaks.
    WideString ours(u"MyAgent");
    EXPECT_EQ(Sink().Hide(ours.Get(), CauseUser), S_OK);
}

} // namespace

#include "CharacterObjectTest.moc"
