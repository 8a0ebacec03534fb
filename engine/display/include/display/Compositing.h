// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a compositing manager blends the windows of the desktop, and the news when one starts
// or stops. On X one runs while it owns the screen's selection _NET_WM_CM_Sn; the selection is
// watched, never polled. Other desktops (Wayland, a screen without a display server) are taken
// as composited.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;

namespace engine {

class Compositing final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The one watch of the application, made on first use.
    static Compositing& Watch();
    ~Compositing() override;

    bool Active() const { return active_; }

signals:
    void Changed(bool active);

private:
    explicit Compositing(QObject* parent);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t selection_ = 0;
    std::uint8_t selectionNotify_ = 0;
    bool active_ = true;
};

} // namespace engine
