// SPDX-License-Identifier: GPL-3.0-or-later
// The window's wrapper of the Agent control. Every call into the control goes through here, and
// this is where a failing status becomes an exception carrying the control's own words.
#pragma once

#include "agent/AgentInterfaces.h"
#include "toolkit/OleControl.h"

class TAgent : public TOleControl {
public:
    explicit TAgent(TComponent* owner);

    // The character collection, read afresh for each of these.
    void Load(const WideString& characterId, const OleVariant& loadKey);
    ComPtr<IAgentCtlCharacter> Character(const WideString& characterId);
    void Unload(const WideString& characterId);

    // Calls on a character. An empty reference fails before the control is called.
    using CharacterRef = ComPtr<IAgentCtlCharacterEx>;
    static ComPtr<IAgentCtlRequest> Show(const CharacterRef& character, const OleVariant& fast);
    static ComPtr<IAgentCtlRequest> Hide(const CharacterRef& character, const OleVariant& fast);
    static ComPtr<IAgentCtlRequest> Play(const CharacterRef& character,
                                         const WideString& animation);
    static void Stop(const CharacterRef& character, const OleVariant& request);
    static ComPtr<IAgentCtlRequest> MoveTo(const CharacterRef& character, SHORT x, SHORT y,
                                           const OleVariant& speed);
    static ComPtr<IAgentCtlRequest> Speak(const CharacterRef& character, const OleVariant& text,
                                          const OleVariant& url);
    static void SetTTSModeID(const CharacterRef& character, const WideString& modeId);
    static WideString TTSModeID(const CharacterRef& character);
    static SHORT Left(const CharacterRef& character);
    static SHORT Top(const CharacterRef& character);
    static bool Visible(const CharacterRef& character);
    static ComPtr<IAgentCtlAnimationNames> AnimationNames(const CharacterRef& character);
    static ComPtr<IUnknown> NewEnum(const ComPtr<IAgentCtlAnimationNames>& names);

private:
    // Queried on first use; a failed query is tried again at the next use.
    const ComPtr<IAgentCtlEx>& Control();
    ComPtr<IAgentCtlCharacters> Characters();

    ComPtr<IAgentCtlEx> control_;
};

// Makes "TAgent" a kind that window definitions can name.
void RegisterAgentComponent();
