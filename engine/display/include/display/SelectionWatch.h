// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a manager of the desktop runs, and the news when one starts or stops. On X one runs
// while it owns its selection on the screen: a compositing manager _NET_WM_CM_Sn, a system tray
// _NET_SYSTEM_TRAY_Sn. The selection is watched through XFixes, never polled. Elsewhere (Wayland,
// a screen without a display server) each watch keeps the answer it is made with.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace engine {

class SelectionWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The application's watches, each made on first use. Without X the desktop is taken as
    // composited, and as having no tray of X (one on the session bus is Qt's to find).
    static SelectionWatch& Compositor();
    static SelectionWatch& SystemTray();
    ~SelectionWatch() override;

    bool Owned() const { return owned_; }

signals:
    void Changed(bool owned);

private:
    // `prefix` is the selection's name before the screen's number.
    SelectionWatch(const std::string& prefix, bool ownedWithoutX, QObject* parent);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t selection_ = 0;
    std::uint8_t selectionNotify_ = 0;
    bool owned_;
};

} // namespace engine
