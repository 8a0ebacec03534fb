// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/HeapRest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

namespace voices {
namespace {

// Long enough that a run of short texts costs one pass over the arenas, not one each.
constexpr int kRestMs = 2000;

} // namespace

void GiveBackFreeMemorySoon() {
    // Owned by the application, so that it goes with it and a later one makes its own.
    static QPointer<QTimer> rest;
    if (!rest) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) {
            return;
        }
        rest = new QTimer(application);
        rest->setSingleShot(true);
        rest->setInterval(kRestMs);
        QObject::connect(rest, &QTimer::timeout, [] { malloc_trim(0); });
    }
    rest->start();
}

} // namespace voices
