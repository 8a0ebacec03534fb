// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded character as the program holds it. It outlives its unload (stale): then every call
// fails with a clear message, touches nothing, and no event comes from it any more.
#pragma once

#include "control/AnimationNames.h"
#include "control/CharacterEvents.h"
#include "stage/CharacterStage.h"

namespace engine {

class AgentCharacter final : public com::ComObject<IAgentCtlCharacterEx, IAgentCtlCommands> {
public:
    // `owner` tells this character's requests from any other's; its events go to `sinks`.
    AgentCharacter(std::u16string characterId, std::shared_ptr<EventSinks> sinks,
                   std::unique_ptr<FrameSource> source, const StageSettings& settings,
                   std::uint64_t owner, std::uint32_t seed);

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

    // The commands of its own menu.
    HRESULT Add(BSTR name, BSTR caption) override;
    HRESULT Remove(BSTR name) override;
    HRESULT RemoveAll() override;

    // Closes its windows and ends its requests; from now on the object is stale.
    void Unload();
    // Null once unloaded.
    CharacterStage* Stage() const { return stage_.get(); }

private:
    HRESULT Queue(Job job, IAgentCtlRequest** request);
    HRESULT Stale() const;
    HRESULT Fail(const std::string& description, HRESULT hr = E_FAIL) const;

    CharacterEvents events_;
    std::unique_ptr<CharacterStage> stage_;
    std::u16string name_;
    NameList names_;
};

} // namespace engine
