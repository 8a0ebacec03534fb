// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormAccessible.h"

#include "FormWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Asked only while a screen reader listens, for each object it reaches.
QAccessibleInterface* FormWindowInterface(const QString&, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

void InstallFormAccessible() {
    // Qt asks the factories installed last first, so this comes after the application's own.
    static const bool installed = [] {
        QAccessible::installFactory(&FormWindowInterface);
        return true;
    }();
    static_cast<void>(installed);
}
