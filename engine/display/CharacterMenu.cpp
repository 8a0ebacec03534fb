// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CharacterMenu.h"

#include <QMenu>

#include <algorithm>

namespace engine {
namespace {

// A caption as it reads: an ampersand is no shortcut mark, a tab no column, a line end no line.
QString PlainCaption(const std::u16string& caption) {
    QString text = QString::fromStdU16String(caption);
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

} // namespace

CharacterMenu::CharacterMenu(DisplayEvents& events) : events_(events) {}

CharacterMenu::~CharacterMenu() = default;

void CharacterMenu::SetCommand(const std::u16string& name, const std::u16string& caption) {
    const auto found =
        std::find_if(commands_.begin(), commands_.end(),
                     [&name](const Command& command) { return command.name == name; });
    if (found != commands_.end()) {
        found->caption = caption;
    } else {
        commands_.push_back({name, caption});
    }
}

void CharacterMenu::RemoveCommand(const std::u16string& name) {
    std::erase_if(commands_, [&name](const Command& command) { return command.name == name; });
}

void CharacterMenu::RemoveCommands() {
    commands_.clear();
}

void CharacterMenu::Open(QPoint place, const CharacterState& state) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
    }
    menu_->clear();
    // Made afresh at each opening, so that it follows the language and the commands as they are.
    AddCharacterActions(*menu_, state, events_);
    if (!commands_.empty()) {
        menu_->addSeparator();
    }
    for (const Command& command : commands_) {
        QObject::connect(menu_->addAction(PlainCaption(command.caption)), &QAction::triggered,
                         menu_.get(), [this, name = command.name] {
                             events_.MenuChosen(
                                 {.kind = MenuChoice::Kind::Command, .command = name});
                         });
    }
    menu_->popup(place);
}

} // namespace engine
