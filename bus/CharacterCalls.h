// SPDX-License-Identifier: GPL-3.0-or-later
// What the bus asks of the character the main window shows, through the very calls of TAgent
// that the window's handlers make. Each failure is an Exception carrying the control's words.
#pragma once

#include "agent/TAgent.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace bus {

using Character = TAgent::CharacterRef;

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

struct VoiceEntry {
    QString id;
    QString name;
    QString language;
};
// The installed voices in the enumerator's order, as the window's speech-mode list has them.
QList<VoiceEntry> Voices();

} // namespace bus
