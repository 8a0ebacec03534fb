// SPDX-License-Identifier: GPL-3.0-or-later
// A connection limited as familiar's character is offered on, reached on a session bus of the
// test's own by a caller written on libdbus alone: while the thread that answers calls is held
// up, more of the largest messages arrive than libdbus holds before it stops reading, and calls
// are answered after all the same; a message past the limit drops the connection.
#include "ConnectionLimits.h"
#include "PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

using std::chrono::seconds;

// Answers every call at once but "Hold", which holds up the thread that answers until `released`.
class Answering final : public QDBusVirtualObject {
public:
    explicit Answering(std::function<bool()> released) : released_(std::move(released)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == "Hold") {
            const auto start = std::chrono::steady_clock::now();
            while (!released_() && std::chrono::steady_clock::now() - start < seconds(30)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (message.isReplyRequired()) {
            connection.send(message.createReply());
        }
        return true;
    }

private:
    std::function<bool()> released_;
};

// Counts the calls it gets on the thread that reads the connection, where it lives: a call to it
// after each large one tells how many of those have been read.
class Counting final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override {
        ++counted;
        return true;
    }
    std::atomic<int> counted = 0;
};

// The answering side: a connection as SessionLink makes it, with the object at /limits.
class LimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        server_ = QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("server"));
        ASSERT_TRUE(server_.isConnected());
        bus::LimitIncoming(server_);
        ASSERT_TRUE(server_.registerVirtualObject(QStringLiteral("/limits"), &object_));
        reading_ = std::make_unique<Counting>();
        reading_->moveToThread(server_.interface()->thread());
        ASSERT_TRUE(server_.registerVirtualObject(QStringLiteral("/read"), reading_.get()));
    }
    void TearDown() override {
        server_.unregisterObject(QStringLiteral("/read"));
        server_.unregisterObject(QStringLiteral("/limits"));
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        reading_.reset();
    }

    // Runs `caller` on a thread of its own, with a connection of libdbus's own, while this
    // thread answers; its result, or "hang" past the bound.
    std::string Call(const std::function<std::string(DBusConnection*)>& caller) {
        const std::string address = bus_.Address().toStdString();
        const std::string destination = server_.baseService().toStdString();
        destination_ = destination;
        auto result = std::async(std::launch::async, [&] {
            DBusError error;
            dbus_error_init(&error);
            DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
            if (!connection || !dbus_bus_register(connection, &error)) {
                dbus_error_free(&error);
                return std::string("no connection");
            }
            std::string said = caller(connection);
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
            return said;
        });
        const bool done = QTest::qWaitFor(
            [&] { return result.wait_for(seconds(0)) == std::future_status::ready; }, kHangMs);
        return done ? result.get() : "hang";
    }

    DBusMessage* NewCall(const char* member, const char* path = "/limits") const {
        DBusMessage* message =
            dbus_message_new_method_call(destination_.c_str(), path, "org.test.Limits", member);
        dbus_message_set_no_reply(message, TRUE);
        return message;
    }
    void Send(DBusConnection* connection, DBusMessage* message) const {
        dbus_connection_send(connection, message, nullptr);
        dbus_message_unref(message);
    }
    // A call with a text of `length` bytes, which asks for no reply.
    DBusMessage* NewLarge(std::size_t length) const {
        DBusMessage* message = NewCall("Large");
        const std::string text(length, 'a');
        const char* bytes = text.c_str();
        dbus_message_append_args(message, DBUS_TYPE_STRING, &bytes, DBUS_TYPE_INVALID);
        return message;
    }
    // "answered", or the error a call that asks for a reply gets.
    std::string Ping(DBusConnection* connection) const {
        DBusMessage* ping = NewCall("Ping");
        dbus_message_set_no_reply(ping, FALSE);
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(connection, ping, kHangMs / 2, &error);
        dbus_message_unref(ping);
        std::string said = reply ? "answered" : error.name;
        if (reply) {
            dbus_message_unref(reply);
        }
        dbus_error_free(&error);
        return said;
    }

    PrivateBus bus_;
    QDBusConnection server_{QString()};
    std::unique_ptr<Counting> reading_;
    std::string destination_;
    // Released once every large call has been read, or never where reading stopped.
    static constexpr int kLarge = 80;
    Answering object_{[this] { return reading_->counted.load() >= kLarge; }};
};

TEST_F(LimitsTest, CallsAreAnsweredAfterMoreThanLibdbusHoldsArrivedWhileTheAnswererWasHeld) {
    // 80 of the largest messages taken: 80 MiB, past the 63 MiB at which libdbus stops reading.
    const std::string said = Call([this](DBusConnection* connection) {
        Send(connection, NewCall("Hold"));
        for (int i = 0; i < kLarge; ++i) {
            Send(connection, NewLarge(static_cast<std::size_t>(bus::kMessageBytes) - 1024));
            Send(connection, NewCall("Read", "/read"));
        }
        dbus_connection_flush(connection);
        return Ping(connection);
    });
    EXPECT_EQ(reading_->counted.load(), kLarge) << "every large call was read while held";
    EXPECT_EQ(said, "answered");
    EXPECT_TRUE(server_.isConnected());
}

TEST_F(LimitsTest, AMessagePastTheLimitDropsTheConnection) {
    const std::string said = Call([this](DBusConnection* connection) {
        Send(connection, NewLarge(static_cast<std::size_t>(bus::kMessageBytes)));
        return Ping(connection);
    });
    EXPECT_NE(said, "answered");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !server_.isConnected(); }, kHangMs));
}

} // namespace
