// SPDX-License-Identifier: GPL-3.0-or-later
// Answers what opens its own event loop under the monkey's hands: a context menu gets a random
// entry or Escape, as a user gives it. A modal window is a fault here, since every message box
// and dialog of the program goes through the recording presenter: it is noted and closed.
#pragma once

#include "Dice.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

class PopupAttendant : public QObject {
public:
    explicit PopupAttendant(std::uint32_t seed);

    int MenusAnswered() const { return menusAnswered_; }
    const std::vector<std::string>& ModalWindows() const { return modalWindows_; }

private:
    void Look();

    Dice dice_;
    QTimer timer_;
    int menusAnswered_ = 0;
    std::vector<std::string> modalWindows_;
};
