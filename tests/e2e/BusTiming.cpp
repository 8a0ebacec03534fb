// SPDX-License-Identifier: GPL-3.0-or-later
// How long after a request of the bus ends its RequestEnded comes: hides familiar's character
// through the bus, and prints how many milliseconds passed between the character's window going
// from the screen, which the hide request's end follows at once, and the signal. Both are seen
// here, on one clock. bus_timing WINDOW prints "N.N ms"; a wait past a minute is a hang, exit 1.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

const QString kName = QStringLiteral("org.familiar.Character");
const QString kPath = QStringLiteral("/org/familiar/Character");

// The requests the bus told as ended, and when.
class Ends final : public QObject {
    Q_OBJECT

public:
    std::optional<Clock::time_point> Of(uint request) const {
        const auto found = at_.find(request);
        return found == at_.end() ? std::nullopt : std::optional(found->second);
    }

public slots:
    void RequestEnded(uint request, const QString&) {
        at_.emplace(request, Clock::now());
        emit Told();
    }

signals:
    void Told();

private:
    std::map<uint, Clock::time_point> at_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bus_timing WINDOW\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(x.get())) {
        std::fprintf(stderr, "bus_timing: cannot open the display\n");
        return 1;
    }
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(), window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.get());

    Ends ends;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(kName, kPath, kName, QStringLiteral("RequestEnded"), &ends,
                SLOT(RequestEnded(uint, QString)));

    std::optional<Clock::time_point> gone;
    std::optional<uint> hide;
    const auto done = [&] {
        if (!gone || !hide || !ends.Of(*hide)) {
            return;
        }
        const std::chrono::duration<double, std::milli> after = *ends.Of(*hide) - *gone;
        std::printf("%.1f ms\n", after.count());
        application.quit();
    };
    QSocketNotifier events(xcb_get_file_descriptor(x.get()), QSocketNotifier::Read);
    QObject::connect(&events, &QSocketNotifier::activated, [&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.get())) {
            const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY && unmap->window == window &&
                !gone) {
                gone = Clock::now();
            }
            std::free(event);
        }
        done();
    });
    QObject::connect(&ends, &Ends::Told, done);

    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(kName, kPath, kName, QStringLiteral("Hide")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        std::fprintf(stderr, "bus_timing: Hide was answered %s\n", qPrintable(reply.errorName()));
        return 1;
    }
    hide = reply.arguments().front().toUInt();
    // A bound on a hang, not a measure.
    QTimer::singleShot(60'000, &application, [&] {
        std::fprintf(stderr, "bus_timing: no end of request %u%s\n", *hide,
                     gone ? "" : ", and the window stayed");
        application.exit(1);
    });
    done();
    return application.exec();
}

#include "BusTiming.moc"
