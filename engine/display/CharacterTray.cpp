// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CharacterTray.h"

#include "display/SelectionWatch.h"
#include "translation/Tr.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace engine {

CharacterTray::CharacterTray(const std::string& name, std::function<CharacterState()> state,
                             std::function<void()> quit, DisplayEvents& events)
    : state_(std::move(state)), quit_(std::move(quit)), events_(events) {
    const QIcon program = QApplication::windowIcon();
    icon_.setIcon(program.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)
                                   : program);
    icon_.setToolTip(QString::fromStdString(name));
    // Made afresh at each opening, so that it follows the language and the character as they are.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { Fill(); });
    Fill();
    icon_.setContextMenu(&menu_);
    QObject::connect(&SelectionWatch::SystemTray(), &SelectionWatch::Changed, &menu_,
                     [this] { FollowTray(); });
    // After what start-up has waiting: Qt's first look for a tray connects to the session bus.
    QTimer::singleShot(0, &menu_, [this] { FollowTray(); });
}

void CharacterTray::FollowTray() {
    icon_.setVisible(QSystemTrayIcon::isSystemTrayAvailable());
}

void CharacterTray::Fill() {
    menu_.clear();
    AddCharacterActions(menu_, state_(), events_);
    if (quit_) {
        menu_.addSeparator();
        QObject::connect(menu_.addAction(translation::Tr("engine", "Quit")), &QAction::triggered,
                         &menu_, [quit = quit_] {
                             // The host may unload the character, and this menu with it.
                             QTimer::singleShot(0, qApp, quit);
                         });
    }
}

} // namespace engine
