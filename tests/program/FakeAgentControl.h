// SPDX-License-Identifier: GPL-3.0-or-later
// A recording stand-in for the Agent control: every call the program makes is written to a log
// in call order, with its arguments, and any operation can be told to fail.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ClassRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fake {

struct Failure {
    HRESULT status;
    std::u16string description;
};

struct AgentScript {
    // "Load(MyAgent, VT_BSTR:Genie.acs)", "Stop(VT_DISPATCH:request#1)", "Play(Wave) -> request#2"
    std::vector<std::string> log;
    // Keyed by operation name: Characters, Load, Character, Unload, Show, Play, Stop, MoveTo,
    // Speak, TTSModeID, AnimationNames, NewEnum.
    std::map<std::string, Failure> failures;
    // What AnimationNames' enumerator yields, in order.
    std::vector<OleVariant> animationNames;
    bool characterAnswersEx = true;
    bool enumeratorAnswersEnumVariant = true;
    // From this name on, Next fails and writes neither a value nor a count.
    int nextFailsAt = -1;
    int nextRequest = 1;

    void Fail(const std::string& operation, HRESULT status, std::u16string description = u"") {
        failures[operation] = {status, std::move(description)};
    }
    void Clear() { log.clear(); }
};

// Registers the fake under the Agent control's class ID for as long as it lives.
class FakeAgentRegistration {
public:
    explicit FakeAgentRegistration(std::shared_ptr<AgentScript> script);

private:
    com::ClassRegistration registration_;
};

// "VT_EMPTY", "VT_NULL", "VT_I4:1", "VT_BSTR:text", "VT_DISPATCH:null", "VT_DISPATCH:request#3"
std::string Describe(const VARIANT& value);
std::string Narrow(std::u16string_view text);

} // namespace fake
