// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded character as the program holds it. It outlives its unload (stale): then every call
// fails with a clear message and touches nothing.
#pragma once

#include "control/AnimationNames.h"
#include "stage/CharacterStage.h"

namespace engine {

class AgentCharacter final : public com::ComObject<IAgentCtlCharacterEx> {
public:
    explicit AgentCharacter(std::unique_ptr<CharacterStage> stage);

    HRESULT Show(VARIANT fast, IAgentCtlRequest** request) override;
    HRESULT Hide(VARIANT fast, IAgentCtlRequest** request) override;
    HRESULT Play(BSTR animation, IAgentCtlRequest** request) override;
    HRESULT Stop(VARIANT request) override;
    HRESULT MoveTo(SHORT x, SHORT y, VARIANT speed, IAgentCtlRequest** request) override;
    HRESULT Speak(VARIANT text, VARIANT url, IAgentCtlRequest** request) override;
    HRESULT get_AnimationNames(IAgentCtlAnimationNames** names) override;
    HRESULT get_Name(BSTR* name) override;
    HRESULT get_Left(SHORT* left) override;
    HRESULT get_Top(SHORT* top) override;
    HRESULT get_Visible(BOOL* visible) override;
    HRESULT put_TTSModeID(BSTR modeId) override;
    HRESULT get_TTSModeID(BSTR* modeId) override;

    // Closes its windows and ends its requests; from now on the object is stale.
    void Unload();
    // Null once unloaded.
    CharacterStage* Stage() const { return stage_.get(); }

private:
    HRESULT Queue(Job job, IAgentCtlRequest** request);
    HRESULT Stale() const;
    HRESULT Fail(const std::string& description, HRESULT hr = E_FAIL) const;

    std::unique_ptr<CharacterStage> stage_;
    std::u16string name_;
    NameList names_;
};

} // namespace engine
