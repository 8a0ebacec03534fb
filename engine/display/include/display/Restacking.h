// SPDX-License-Identifier: GPL-3.0-or-later
// The news on X that a window the window manager manages was mapped or restacked, which may
// put it above windows that bypass the manager. Heard on an X connection of its own, so that
// Qt's connection is asked for no events of other programs' windows.
#pragma once

#include <QObject>

struct xcb_connection_t;

namespace engine {

class Restacking final : public QObject {
    Q_OBJECT

public:
    // The one watch of the application, made on first use; it hears nothing off X.
    static Restacking& Watch();
    ~Restacking() override;

signals:
    void Restacked();

private:
    explicit Restacking(QObject* parent);
    void Read();

    xcb_connection_t* connection_ = nullptr;
};

} // namespace engine
