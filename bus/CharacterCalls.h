// SPDX-License-Identifier: GPL-3.0-or-later
// What the bus asks of the character the main window shows, straight on the character's COM
// interfaces and with the arguments the window's handlers give through TAgent. A failing status
// is a Refusal carrying the control's own words, as TAgent makes it an exception for the window.
#pragma once

#include "VoiceEntry.h"
#include "agent/AgentInterfaces.h"
#include "com/ComPtr.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace bus {

// Empty while no character is loaded: every call on it is then refused.
using Character = ComPtr<IAgentCtlCharacterEx>;

ComPtr<IAgentCtlRequest> Speak(const Character& character, const QString& text);
ComPtr<IAgentCtlRequest> Play(const Character& character, const QString& animation);
ComPtr<IAgentCtlRequest> MoveTo(const Character& character, SHORT x, SHORT y);
ComPtr<IAgentCtlRequest> Show(const Character& character);
ComPtr<IAgentCtlRequest> Hide(const Character& character);
void Stop(const Character& character, const ComPtr<IAgentCtlRequest>& request);

QStringList AnimationNames(const Character& character);
QPoint Position(const Character& character);
bool Visible(const Character& character);
QString Voice(const Character& character);
void SetVoice(const Character& character, const QString& modeId);

// The commands of the character's own menu.
void AddCommand(const Character& character, const QString& name, const QString& caption);
void RemoveCommand(const Character& character, const QString& name);

// The installed voices in the enumerator's order, as the window's speech-mode list has them.
VoiceList Voices();

} // namespace bus
