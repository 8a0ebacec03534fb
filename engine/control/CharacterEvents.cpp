// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/CharacterEvents.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

SHORT Narrow(int value) {
    return static_cast<SHORT>(std::clamp(value, -32768, 32767));
}

// Buttons other than right and middle, such as the extra side buttons of a mouse, are reported as
// left.
SHORT ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return MouseRight;
    case Qt::MiddleButton:
        return MouseMiddle;
    default:
        return MouseLeft;
    }
}

// Builds a bit mask: Shift with Control gives ModifierShift | ModifierControl. Other modifiers,
// such as Meta, are dropped.
SHORT KeysOf(Qt::KeyboardModifiers keys) {
    return static_cast<SHORT>((keys.testFlag(Qt::ShiftModifier) ? ModifierShift : 0) |
                              (keys.testFlag(Qt::ControlModifier) ? ModifierControl : 0) |
                              (keys.testFlag(Qt::AltModifier) ? ModifierAlt : 0));
}

SHORT CauseOf(StageEvents::Cause cause) {
    switch (cause) {
    case StageEvents::Cause::Request:
        return CauseRequest;
    case StageEvents::Cause::User:
        return CauseUser;
    case StageEvents::Cause::WindowManager:
        return CauseWindowManager;
    }
    // Reached only by a value that is none of the enumerators above.
    return CauseRequest;
}

} // namespace

CharacterEvents::CharacterEvents(std::u16string characterId, std::shared_ptr<EventSinks> sinks)
    : characterId_(std::move(characterId)), sinks_(std::move(sinks)) {}

// Keeps a reference to the COM object under its request's number until RequestEnded, so the events
// can pass the very object the program was given, even if the program has released it. It has to
// be called before the stage gets the job.
void CharacterEvents::Track(const ComPtr<Request>& request) {
    open_[request->State().Number()] = request;
}

ComPtr<Request> CharacterEvents::Find(const StageRequest& request) const {
    const auto found = open_.find(request.Number());
    return found == open_.end() ? nullptr : found->second;
}

// A request that was not tracked, or has ended already, raises nothing. The callback captures its
// own reference, which keeps the object alive while the sinks are told.
void CharacterEvents::RequestStarted(const StageRequest& request) {
    if (ComPtr<Request> started = Find(request)) {
        sinks_->Raise([started](IAgentCtlEvents& sink) { sink.RequestStart(started.Get()); });
    }
}

void CharacterEvents::RequestEnded(const StageRequest& request) {
    const auto found = open_.find(request.Number());
    if (found == open_.end()) {
        return;
    }
    // Taken out of the map before the sinks are told, so a sink that calls back into the engine
    // finds the request closed, and a second end for the same number is ignored. `ended` holds the
    // reference the map gave up.
    ComPtr<Request> ended = std::move(found->second);
    open_.erase(found);
    sinks_->Raise([ended](IAgentCtlEvents& sink) { sink.RequestComplete(ended.Get()); });
}

// The shared path of clicks and drags; `event` selects the sink method. The button, keys and place
// are converted first and captured by value, so the callback needs neither `pointer` nor this
// object.
void CharacterEvents::RaisePointer(PointerEvent event, const Pointer& pointer) {
    sinks_->Raise([id = characterId_, event, button = ButtonOf(pointer.button),
                   keys = KeysOf(pointer.keys), x = Narrow(pointer.place.x()),
                   y = Narrow(pointer.place.y())](IAgentCtlEvents& sink) {
        // Made anew for each sink called, and freed when that call returns. A sink that wants to
        // keep the ID must copy it.
        WideString character(id);
        (sink.*event)(character.Get(), button, keys, x, y);
    });
}

// For events that carry nothing but the character's ID, such as those of the balloon.
void CharacterEvents::RaiseCharacter(HRESULT (IAgentCtlEvents::*event)(BSTR)) {
    sinks_->Raise([id = characterId_, event](IAgentCtlEvents& sink) {
        WideString character(id);
        (sink.*event)(character.Get());
    });
}

// For Show and Hide, which also tell the sink whether a request, the user or the window manager
// was behind the change.
void CharacterEvents::RaiseCause(HRESULT (IAgentCtlEvents::*event)(BSTR, SHORT), Cause cause) {
    sinks_->Raise([id = characterId_, event, why = CauseOf(cause)](IAgentCtlEvents& sink) {
        WideString character(id);
        (sink.*event)(character.Get(), why);
    });
}

void CharacterEvents::Clicked(const Pointer& pointer) {
    RaisePointer(&IAgentCtlEvents::Click, pointer);
}

void CharacterEvents::DoubleClicked(const Pointer& pointer) {
    RaisePointer(&IAgentCtlEvents::DblClick, pointer);
}

void CharacterEvents::DragStarted(const Pointer& pointer) {
    RaisePointer(&IAgentCtlEvents::DragStart, pointer);
}

void CharacterEvents::DragEnded(const Pointer& pointer) {
    RaisePointer(&IAgentCtlEvents::DragComplete, pointer);
}

void CharacterEvents::Shown(Cause cause) {
    RaiseCause(&IAgentCtlEvents::Show, cause);
}

void CharacterEvents::Hidden(Cause cause) {
    RaiseCause(&IAgentCtlEvents::Hide, cause);
}

// Raised directly, because Move carries both a place and a cause and fits none of the helpers
// above. Coordinates are clamped as for the pointer events, so a left edge at -40000 is reported
// as -32768.
void CharacterEvents::Moved(QPoint topLeft, Cause cause) {
    sinks_->Raise([id = characterId_, x = Narrow(topLeft.x()), y = Narrow(topLeft.y()),
                   why = CauseOf(cause)](IAgentCtlEvents& sink) {
        WideString character(id);
        sink.Move(character.Get(), x, y, why);
    });
}

void CharacterEvents::BalloonShown() {
    RaiseCharacter(&IAgentCtlEvents::BalloonShow);
}

void CharacterEvents::BalloonHidden() {
    RaiseCharacter(&IAgentCtlEvents::BalloonHide);
}

// `name` is the command's name as given to Add, not its caption. It is captured by value, so the
// callback does not depend on the menu's entry still being there.
void CharacterEvents::CommandChosen(const std::u16string& name) {
    sinks_->Raise([id = characterId_, name](IAgentCtlEvents& sink) {
        WideString character(id);
        WideString command(name);
        sink.Command(character.Get(), command.Get());
    });
}

} // namespace engine
