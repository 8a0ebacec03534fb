// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CharacterActions.h"

#include "translation/Tr.h"

#include <QAction>
#include <QMenu>

namespace engine {

// Fills a menu with one character's entries and sends whatever is chosen to events as a
// MenuChoice. The connections live as long as the menu and hold events by reference, so events has
// to outlive it.
void AddCharacterActions(QMenu& menu, const CharacterState& state, DisplayEvents& events) {
    const auto choose = [&menu, &events](const QString& text, MenuChoice choice) {
        QAction* action = menu.addAction(text);
        QObject::connect(action, &QAction::triggered, &menu,
                         [&events, choice] { events.MenuChosen(choice); });
        return action;
    };
    if (state.visible) {
        choose(translation::Tr("engine", "Hide"), {.kind = MenuChoice::Kind::Hide});
    } else {
        choose(translation::Tr("engine", "Show"), {.kind = MenuChoice::Kind::Show});
    }
    choose(translation::Tr("engine", "Stop"), {.kind = MenuChoice::Kind::Stop});
    // The entry carries the state to change to: while muted it is ticked and sends muted = false.
    QAction* mute = choose(translation::Tr("engine", "Mute"),
                           {.kind = MenuChoice::Kind::Mute, .muted = !state.muted});
    mute->setCheckable(true);
    mute->setChecked(state.muted);
}

} // namespace engine
