// SPDX-License-Identifier: GPL-3.0-or-later
// The Agent control's events, heard for as long as this lives: a sink of its own is advised on
// the control's IAgentCtlEventSource when it is made, and unadvised when it goes. Each event
// comes from the event loop, after the call that caused it has returned, so a listener may
// call the control.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <string>

namespace bus {

class ControlEvents {
public:
    // What the bus does with the events it hears; the character's are those of every character
    // the control has loaded, each with its ID.
    class Listener {
    public:
        virtual void RequestStarted(IAgentCtlRequest& request) = 0;
        virtual void RequestEnded(IAgentCtlRequest& request) = 0;
        virtual void Clicked(const std::u16string& character, SHORT button, SHORT x, SHORT y) = 0;
        virtual void Shown(const std::u16string& character, SHORT cause) = 0;
        virtual void Hidden(const std::u16string& character, SHORT cause) = 0;
        virtual void Moved(const std::u16string& character, SHORT x, SHORT y) = 0;
        virtual void CommandChosen(const std::u16string& character, const std::u16string& name) = 0;
        // After each event, whichever it was.
        virtual void Heard() = 0;

    protected:
        ~Listener() = default;
    };

    class Sink;

    // Hears nothing when `control` offers no IAgentCtlEventSource or refuses the sink.
    ControlEvents(const ComPtr<IUnknown>& control, Listener& listener);
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;
    ~ControlEvents();

    // Whether the sink is advised.
    bool Advised() const { return cookie_ != 0; }

private:
    ComPtr<IAgentCtlEventSource> source_;
    ComPtr<Sink> sink_;
    DWORD cookie_ = 0;
};

} // namespace bus
