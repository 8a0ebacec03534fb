// SPDX-License-Identifier: GPL-3.0-or-later
// What a character's stage tells its owner as it happens: its requests starting and ending, what
// the user does to the character, the character shown, hidden and moved and why, its balloon
// coming and going, a command chosen from its menu. Called from inside the stage's own work: an
// owner notes the news or passes it on, and calls nothing of the stage there.
#pragma once

#include "display/DisplayEvents.h"
#include "stage/StageRequest.h"

#include <QPoint>

#include <string>

namespace engine {

class StageEvents {
public:
    enum class Cause {
        // A request of the program: show, hide, move.
        Request,
        // The user, through the character's own menu or by dragging it.
        User,
        // The window manager closed the character's window.
        WindowManager,
    };

    virtual void RequestStarted(const StageRequest& request) = 0;
    // Its status is final; a request stopped while it waited ends without having started.
    virtual void RequestEnded(const StageRequest& request) = 0;
    virtual void Clicked(const Pointer& pointer) = 0;
    virtual void DoubleClicked(const Pointer& pointer) = 0;
    virtual void DragStarted(const Pointer& pointer) = 0;
    virtual void DragEnded(const Pointer& pointer) = 0;
    virtual void Shown(Cause cause) = 0;
    virtual void Hidden(Cause cause) = 0;
    // The character stands at `topLeft` after a move or a drag that took it elsewhere.
    virtual void Moved(QPoint topLeft, Cause cause) = 0;
    virtual void BalloonShown() = 0;
    virtual void BalloonHidden() = 0;
    // The user chose the command of that name from the character's menu.
    virtual void CommandChosen(const std::u16string& name) = 0;

protected:
    ~StageEvents() = default;
};

} // namespace engine
