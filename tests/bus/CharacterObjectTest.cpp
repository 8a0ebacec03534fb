// SPDX-License-Identifier: GPL-3.0-or-later
// familiar's character on a session bus of the test's own, served as the program serves it,
// over a fake control and characters: wrong calls refused in our words, right ones reaching the
// character through the generated adaptor and Qt's Properties, and the ends of requests sent at
// once as the control tells them.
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
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kName = QLatin1String(bus::kServiceName);
const QString kPath = QLatin1String(bus::kObjectPath);
const QString kInterface = QLatin1String(bus::kInterface);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The signals a caller hears, each as "Member(arguments)".
class Heard final : public QObject {
    Q_OBJECT

public:
    QStringList said;

public slots:
    void Got(const QDBusMessage& message) {
        QStringList arguments;
        for (const QVariant& argument : message.arguments()) {
            arguments << Text(argument);
        }
        said << message.member() + QLatin1Char('(') + arguments.join(QLatin1String(", ")) +
                    QLatin1Char(')');
    }

private:
    static QString Text(const QVariant& value) { return value.toString(); }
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
        served_.emplace(bus::ShownCharacter{ComPtr<IUnknown>(control_), [this] { return shown_; }});
        client_ = QDBusConnection::connectToBus(bus_->Address(), QStringLiteral("client"));
        ASSERT_TRUE(client_.isConnected());
        for (const char* member : {"RequestStarted", "RequestEnded"}) {
            client_.connect(kName, kPath, kInterface, QLatin1String(member), &heard_,
                            SLOT(Got(QDBusMessage)));
        }
    }
    void TearDown() override {
        served_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    QDBusMessage Call(const QString& member, const QVariantList& arguments = {},
                      const QString& interface = kInterface, const QString& path = kPath) {
        QDBusMessage message = QDBusMessage::createMethodCall(kName, path, interface, member);
        message.setArguments(arguments);
        // The object answers on this very thread, so the wait goes on handling events.
        return client_.call(message, QDBus::BlockWithGui, kHangMs);
    }
    // Waits until the caller has heard `count` signals in all.
    bool HeardAll(qsizetype count) {
        return QTest::qWaitFor([&] { return heard_.said.size() >= count; }, kHangMs);
    }
    IAgentCtlEvents& Sink() { return *control_->sink.Get(); }

    static inline std::unique_ptr<PrivateBus> bus_;
    ComPtr<FakeControl> control_ = com::Make<FakeControl>();
    ComPtr<FakeCharacter> genie_ = com::Make<FakeCharacter>(100);
    ComPtr<IAgentCtlCharacterEx> shown_{genie_};
    std::optional<bus::CharacterBus> served_;
    QDBusConnection client_{QString()};
    Heard heard_;
};

TEST_F(CharacterObjectTest, WrongCallsAreRefusedInOurWords) {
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
        {"a text with no character loaded", [&] { return Call("Speak", {QStringLiteral("Hi")}); },
         false, bus::kErrorRefused},
    };
    for (const auto& row : rows) {
        shown_ = row.loaded ? ComPtr<IAgentCtlCharacterEx>(genie_) : nullptr;
        const QDBusMessage answer = row.call();
        EXPECT_EQ(answer.errorName(), QLatin1String(row.error)) << row.what;
        EXPECT_FALSE(answer.errorMessage().isEmpty()) << row.what;
        EXPECT_LE(answer.errorMessage().size(), 300)
            << row.what << ": " << qPrintable(answer.errorMessage());
    }
}

TEST_F(CharacterObjectTest, RightCallsReachTheCharacterThroughTheAdaptorAndQtsProperties) {
    const QDBusMessage spoken = Call("Speak", {QStringLiteral("Hello")});
    ASSERT_EQ(spoken.type(), QDBusMessage::ReplyMessage) << qPrintable(spoken.errorMessage());
    EXPECT_EQ(spoken.arguments().value(0).toUInt(), 100U);

    const QString voice = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    const QDBusMessage set =
        Call("Set", {kInterface, QStringLiteral("Voice"), QVariant::fromValue(QDBusVariant(voice))},
             kProperties);
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << qPrintable(set.errorMessage());
    EXPECT_EQ(genie_->voice, voice.toStdU16String());

    const QDBusMessage read = Call("Get", {kInterface, QStringLiteral("Voice")}, kProperties);
    EXPECT_EQ(qvariant_cast<QDBusVariant>(read.arguments().value(0)).variant().toString(), voice);
    const QDBusMessage all = Call("GetAll", {kInterface}, kProperties);
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments().value(0)).keys(),
              (QStringList{"Animations", "Position", "Visible", "Voice", "Voices"}));
    const QDBusMessage described = Call("Introspect", {}, "org.freedesktop.DBus.Introspectable");
    EXPECT_TRUE(described.arguments().value(0).toString().contains("<method name=\"StopAll\"/>"));
}

// Every property the description has is the object's, of the same type: the adaptor reads each
// by its name, which the build does not check.
TEST_F(CharacterObjectTest, EveryDescribedPropertyIsTheObjects) {
    const QMetaObject& described = CharacterAdaptor::staticMetaObject;
    const QMetaObject& object = bus::CharacterObject::staticMetaObject;
    for (int i = described.propertyOffset(); i < described.propertyCount(); ++i) {
        const QMetaProperty property = described.property(i);
        const int own = object.indexOfProperty(property.name());
        ASSERT_GE(own, 0) << property.name();
        EXPECT_EQ(object.property(own).metaType(), property.metaType()) << property.name();
    }
}

TEST_F(CharacterObjectTest, ARequestIsToldStartedThenEndedWhenTheControlTellsItsEnd) {
    const uint id = Call("Speak", {QStringLiteral("Hello")}).arguments().value(0).toUInt();
    // Stopped while it waited: the control tells only its end.
    const ComPtr<FakeRequest> request = genie_->lastRequest;
    request->SetStatus(RequestInterrupted);
    Sink().RequestComplete(request.Get());
    ASSERT_TRUE(HeardAll(2));
    EXPECT_EQ(heard_.said, (QStringList{QStringLiteral("RequestStarted(%1)").arg(id),
                                        QStringLiteral("RequestEnded(%1, interrupted)").arg(id)}));
}

TEST_F(CharacterObjectTest, TheSinkIsUnadvisedAndCutOffWhenTheBusGoes) {
    served_.reset();
    EXPECT_EQ(control_->unadvised, std::vector<DWORD>{FakeControl::kCookie});
    // The control may still hold the sink and call it: nothing is told, nothing breaks.
    const ComPtr<FakeRequest> request = com::Make<FakeRequest>(1);
    EXPECT_EQ(Sink().RequestComplete(request.Get()), S_OK);
}

} // namespace

#include "CharacterObjectTest.moc"
