// SPDX-License-Identifier: GPL-3.0-or-later
// A control made with the fakes, and the calls the engine's tests make on it.
#pragma once

#include "EngineFakes.h"
#include "control/AgentCharacter.h"
#include "control/Arguments.h"
#include "control/Ticking.h"
#include "engine/AgentControl.h"

#include <gtest/gtest.h>

namespace enginetest {

class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Makes the control from `services_` (the fixture fills in the fakes first).
    void MakeControl();
    ComPtr<IAgentCtlCharacters> Characters();
    HRESULT Load(const std::u16string& id, const std::u16string& key);
    // Loads the tester under "T" and gives the character.
    ComPtr<IAgentCtlCharacterEx> LoadTester();
    engine::CharacterDisplay& DisplayOf(const ComPtr<IAgentCtlCharacterEx>& character);
    // Moves the clock on in steps of `stepMs`, letting the engine run at each and draw the
    // frames it is at.
    void Advance(std::int64_t ms, std::int64_t stepMs = 10);
    // Lets the characters read and draw the frames they are at, the clock standing still.
    void WaitForFrames();
    std::string ShownAnimation(const ComPtr<IAgentCtlCharacterEx>& character);

    // The description of the thread's last error, which the call just made failed with.
    static std::u16string LastError();
    static LONG Status(const ComPtr<IAgentCtlRequest>& request);

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<FakeSpeaker> speaker_ = std::make_shared<FakeSpeaker>();
    // Paths the loader was asked for.
    std::vector<std::string> loaded_;
    engine::EngineServices services_;
    ComPtr<IUnknown> control_;

private:
    long liveBefore_;
};

ComPtr<IAgentCtlRequest> Play(const ComPtr<IAgentCtlCharacterEx>& character,
                              const std::u16string& name);
HRESULT StopRequest(const ComPtr<IAgentCtlCharacterEx>& character,
                    const ComPtr<IAgentCtlRequest>& request);

} // namespace enginetest
