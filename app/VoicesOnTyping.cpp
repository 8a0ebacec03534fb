// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoicesOnTyping.h"

#include "VoiceModuleLoader.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

// Listens to the whole application's events until the first key press, which starts the loader's
// opening thread and ends the listening; the application object must exist before construction.
VoicesOnTyping::VoicesOnTyping(std::shared_ptr<const VoiceModuleLoader> loader)
    : loader_(std::move(loader)) {
    QCoreApplication::instance()->installEventFilter(this);
}

VoicesOnTyping::~VoicesOnTyping() {
    // Null once the application object is destroyed, which may happen before this.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool VoicesOnTyping::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        loader_->OpenAhead();
        // Once is enough; every later event goes by untouched.
        QCoreApplication::instance()->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}
