// SPDX-License-Identifier: GPL-3.0-or-later
// The Agent control: the object that `main` registers under CLSID_AgentControl. It answers
// IAgentCtl, IAgentCtlEx, IPersistMemory (any saved state is accepted), IOleObject (Close
// unloads every character and closes their windows, and lets the event sinks go) and
// IAgentCtlEventSource (each event from the event loop, after the call that caused it); its
// characters answer IAgentCtlCommands, the commands of their own menu.
//
// What it does where the caller cannot tell:
// - Load looks a bare name up in the character folders and takes a name with '/' as the path;
//   a second Load under a loaded ID fails (unload first), Character of an ID that holds
//   nothing fails, Unload of such an ID succeeds. Failures carry a description in the
//   user's language.
// - A character object outlives its unload; then every call fails and changes nothing.
// - Requests run in order per character; Stop interrupts one of this character's, waiting or
//   running, and stops nothing when handed another character's. A played
//   animation returns through its return animation; a looping one gives way to the next
//   request through its exit frames.
// - MoveTo takes as long as a glide at 300 pixels a second times Speed (0 jumps), easing in
//   and out, on a slight arc over a long way. Speak without a speaker shows
//   the text for 70 ms a character and half a second more. After 12 to 25 seconds of rest an
//   idle animation plays (never the one played last), or after 6 to 12 seconds one that lasts
//   a second at most (a blink);
//   a character with a resting animation loops it meanwhile, and the idle waits for the end of
//   its round.
//   The balloon lingers 1.5 seconds after speech.
#pragma once

#include "com/ComPtr.h"
#include "engine/EngineServices.h"

namespace engine {

ComPtr<IUnknown> CreateAgentControl(const EngineServices& services);

} // namespace engine
