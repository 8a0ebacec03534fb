// SPDX-License-Identifier: GPL-3.0-or-later
#include "PopupAttendant.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

// Polls from a timer, because a menu or modal window runs an event loop of its own, which still
// fires timers while the code that opened it waits. Each look deals with one window at most, and a
// popup menu goes before a modal window.
PopupAttendant::PopupAttendant(std::uint32_t seed) : dice_(seed) {
    connect(&timer_, &QTimer::timeout, this, &PopupAttendant::Look);
    timer_.start(40);
}

void PopupAttendant::Look() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++menusAnswered_;
        const int moves = dice_.Between(0, 8);
        for (int i = 0; i < moves; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, dice_.Chance(0.7) ? Qt::Key_Return : Qt::Key_Escape);
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modalWindows_.push_back(std::string(modal->metaObject()->className()) + " \"" +
                                modal->windowTitle().toStdString() + "\"");
        modal->close();
    }
}
