// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterCalls.h"

#include "com/ClassRegistry.h"
#include "com/EnumVariant.h"
#include "com/Guid.h"
#include "text/CodePage.h"
#include "toolkit/InterfaceCast.h"
#include "toolkit/VariantText.h"
#include "tts/TextToSpeech.h"

#include <cstring>

namespace bus {
namespace {

WideString Wide(const QString& text) {
    return WideString(text.toStdU16String());
}

QString FromWideString(const WideString& text) {
    return QString::fromStdU16String(text.Str());
}

// A field of the mode record, in the system code page as the window reads it.
QString ModeText(const char* field) {
    return QString::fromStdU16String(ToWide(std::string(field, strnlen(field, TTSI_NAMELEN))));
}

} // namespace

ComPtr<IAgentCtlRequest> Speak(const Character& character, const QString& text) {
    const OleVariant url{WideString(u"")};
    return TAgent::Speak(character, OleVariant(Wide(text)), url);
}

ComPtr<IAgentCtlRequest> Play(const Character& character, const QString& animation) {
    return TAgent::Play(character, Wide(animation));
}

ComPtr<IAgentCtlRequest> MoveTo(const Character& character, SHORT x, SHORT y) {
    return TAgent::MoveTo(character, x, y, OleVariant(1));
}

ComPtr<IAgentCtlRequest> Show(const Character& character) {
    return TAgent::Show(character, OleVariant(0));
}

ComPtr<IAgentCtlRequest> Hide(const Character& character) {
    return TAgent::Hide(character, OleVariant(0));
}

void Stop(const Character& character, const ComPtr<IAgentCtlRequest>& request) {
    TAgent::Stop(character, OleVariant::Dispatch(request.Get()));
}

QStringList AnimationNames(const Character& character) {
    const ComPtr<IAgentCtlAnimationNames> names = TAgent::AnimationNames(character);
    const ComPtr<IEnumVARIANT> enumerator = InterfaceCast<IEnumVARIANT>(TAgent::NewEnum(names));
    enumerator->Reset();
    QStringList list;
    OleVariant element;
    for (;;) {
        ULONG fetched = 0;
        enumerator->Next(1, element.Put(), &fetched);
        if (fetched == 0) {
            return list;
        }
        if (const std::string name = VarToStr(element); !name.empty()) {
            list << QString::fromStdU16String(ToWide(name));
        }
    }
}

QPoint Position(const Character& character) {
    return {TAgent::Left(character), TAgent::Top(character)};
}

bool Visible(const Character& character) {
    return TAgent::Visible(character);
}

QString Voice(const Character& character) {
    return FromWideString(TAgent::TTSModeID(character));
}

void SetVoice(const Character& character, const QString& modeId) {
    TAgent::SetTTSModeID(character, Wide(modeId));
}

QList<VoiceEntry> Voices() {
    ComPtr<ITTSEnumA> modes;
    CoCreateInstance(CLSID_TTSEnumerator, nullptr, CLSCTX_ALL, ITTSEnumA::iid, modes.PutVoid());
    QList<VoiceEntry> voices;
    if (!modes) {
        return voices;
    }
    modes->Reset();
    TTSMODEINFOA mode{};
    ULONG fetched = 0;
    while (SUCCEEDED(modes->Next(1, &mode, &fetched)) && fetched == 1) {
        std::u16string id;
        StringFromCLSID(mode.gModeID, id);
        voices.append({QString::fromStdU16String(id), ModeText(mode.szModeName),
                       ModeText(mode.szLanguageTag)});
        fetched = 0;
    }
    return voices;
}

} // namespace bus
