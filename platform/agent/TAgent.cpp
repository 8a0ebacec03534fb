// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/TAgent.h"

#include "com/ErrorInfo.h"
#include "text/CodePage.h"
#include "toolkit/ComponentClasses.h"
#include "toolkit/Exception.h"
#include "toolkit/InterfaceCast.h"
#include "translation/Tr.h"

using translation::Filled;
using translation::Tr;

namespace {

// The caption of the window's button that opens a character, in its own words.
constexpr const char* kOpenCaption = "Открыть новый персонаж";

// Takes the thread's pending error information, which GetErrorInfo also clears, so a second call
// for the same failure finds nothing. No information or no readable description gives an empty
// string.
std::u16string TrimmedDescription() {
    ComPtr<IErrorInfo> info;
    // Having nothing to report is S_FALSE, a success code, so the test is against S_OK and not
    // FAILED.
    if (GetErrorInfo(0, info.Put()) != S_OK || !info) {
        return {};
    }
    WideString description;
    if (FAILED(info->GetDescription(description.Put()))) {
        return {};
    }
    std::u16string text = description.Str();
    // Everything up to the space counts as blank, line ends and tabs included: "Not found. \r\n"
    // loses its line end, space and full stop and becomes "Not found".
    while (!text.empty() && (text.back() <= u' ' || text.back() == u'.')) {
        text.pop_back();
    }
    return text;
}

// The control's own words win; a description that is empty, or only dots and blanks, falls back to
// the error made from the status alone. Both exceptions carry the status.
[[noreturn]] void RaiseFailure(HRESULT status) {
    const std::u16string description = TrimmedDescription();
    if (!description.empty()) {
        throw EOleException(FromWide(description), status);
    }
    throw EOleSysError(status);
}

// Runs one call into the control with fresh error information and tests its status.
template <class Call> void Check(Call&& call) {
    // Without this, a call that fails without describing why would be reported with the text left
    // by an earlier failure.
    SetErrorInfo(0, nullptr);
    // The call may also throw by itself, as LoadedCharacter does inside the lambdas below; that
    // exception passes through as it is.
    const HRESULT status = call();
    if (FAILED(status)) {
        RaiseFailure(status);
    }
}

// A result the control reported as made but did not hand over.
template <class T> ComPtr<T> Required(ComPtr<T> result) {
    // Callers may use the result without a test of their own. Error information that the call left
    // behind still supplies the message, as Check cleared only what came before it.
    if (!result) {
        RaiseFailure(E_POINTER);
    }
    return result;
}

// Hands back the caller's own reference, so it is valid only as long as that one. An empty
// reference ends in a message for the user, not in a call through null.
const ComPtr<IAgentCtlCharacterEx>& LoadedCharacter(const ComPtr<IAgentCtlCharacterEx>& character) {
    if (!character) {
        throw Exception(Filled(Tr("agent", "No character is loaded. Open a character file with "
                                           "the button \"%1\"."),
                               kOpenCaption));
    }
    return character;
}

} // namespace

TAgent::TAgent(TComponent* owner) : TOleControl(owner, CLSID_AgentControl) {}

// The interface is asked for on first use and then kept; the returned reference is to the member,
// so it must not outlive this component.
const ComPtr<IAgentCtlEx>& TAgent::Control() {
    if (!control_) {
        control_ = InterfaceCast<IAgentCtlEx>(ControlUnknown());
    }
    return control_;
}

// Fetched from the control on each call and not kept here.
ComPtr<IAgentCtlCharacters> TAgent::Characters() {
    ComPtr<IAgentCtlCharacters> characters;
    const ComPtr<IAgentCtlEx>& control = Control();
    Check([&] { return control->get_Characters(characters.Put()); });
    return Required(std::move(characters));
}

// The request is released on return, so the caller learns only whether the call itself failed. A
// missing request is no error here, unlike in Show or Play.
void TAgent::Load(const WideString& characterId, const OleVariant& loadKey) {
    const ComPtr<IAgentCtlCharacters> characters = Characters();
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return characters->Load(characterId.Get(), loadKey.Raw(), request.Put()); });
}

ComPtr<IAgentCtlCharacter> TAgent::Character(const WideString& characterId) {
    const ComPtr<IAgentCtlCharacters> characters = Characters();
    ComPtr<IAgentCtlCharacter> character;
    Check([&] { return characters->Character(characterId.Get(), character.Put()); });
    return Required(std::move(character));
}

void TAgent::Unload(const WideString& characterId) {
    const ComPtr<IAgentCtlCharacters> characters = Characters();
    Check([&] { return characters->Unload(characterId.Get()); });
}

// The request stands for queued work, so a return does not mean that the character is visible yet.
// The same request can be given to Stop.
ComPtr<IAgentCtlRequest> TAgent::Show(const CharacterRef& character, const OleVariant& fast) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return LoadedCharacter(character)->Show(fast.Raw(), request.Put()); });
    return Required(std::move(request));
}

ComPtr<IAgentCtlRequest> TAgent::Hide(const CharacterRef& character, const OleVariant& fast) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return LoadedCharacter(character)->Hide(fast.Raw(), request.Put()); });
    return Required(std::move(request));
}

ComPtr<IAgentCtlRequest> TAgent::Play(const CharacterRef& character, const WideString& animation) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return LoadedCharacter(character)->Play(animation.Get(), request.Put()); });
    return Required(std::move(request));
}

// The character is checked first, so even an empty request needs a loaded one.
void TAgent::Stop(const CharacterRef& character, const OleVariant& request) {
    Check([&] { return LoadedCharacter(character)->Stop(request.Raw()); });
}

// Coordinates are 16 bits wide, -32768 to 32767; a caller with wider values must bring them into
// range first.
ComPtr<IAgentCtlRequest> TAgent::MoveTo(const CharacterRef& character, SHORT x, SHORT y,
                                        const OleVariant& speed) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return LoadedCharacter(character)->MoveTo(x, y, speed.Raw(), request.Put()); });
    return Required(std::move(request));
}

ComPtr<IAgentCtlRequest> TAgent::Speak(const CharacterRef& character, const OleVariant& text,
                                       const OleVariant& url) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return LoadedCharacter(character)->Speak(text.Raw(), url.Raw(), request.Put()); });
    return Required(std::move(request));
}

void TAgent::SetTTSModeID(const CharacterRef& character, const WideString& modeId) {
    Check([&] { return LoadedCharacter(character)->put_TTSModeID(modeId.Get()); });
}

WideString TAgent::TTSModeID(const CharacterRef& character) {
    WideString modeId;
    Check([&] { return LoadedCharacter(character)->get_TTSModeID(modeId.Put()); });
    return modeId;
}

// A failure throws, so a returned 0 is a real position and not a sign of error.
SHORT TAgent::Left(const CharacterRef& character) {
    SHORT left = 0;
    Check([&] { return LoadedCharacter(character)->get_Left(&left); });
    return left;
}

SHORT TAgent::Top(const CharacterRef& character) {
    SHORT top = 0;
    Check([&] { return LoadedCharacter(character)->get_Top(&top); });
    return top;
}

bool TAgent::Visible(const CharacterRef& character) {
    BOOL visible = 0;
    Check([&] { return LoadedCharacter(character)->get_Visible(&visible); });
    // Any nonzero value counts as visible, be it 1 or the -1 that automation uses for true.
    return visible != 0;
}

ComPtr<IAgentCtlAnimationNames> TAgent::AnimationNames(const CharacterRef& character) {
    ComPtr<IAgentCtlAnimationNames> names;
    Check([&] { return LoadedCharacter(character)->get_AnimationNames(names.Put()); });
    return Required(std::move(names));
}

// `names` is used unchecked and must not be empty; what AnimationNames returns never is. The
// result is a plain IUnknown, to be queried for the enumerator's interface.
ComPtr<IUnknown> TAgent::NewEnum(const ComPtr<IAgentCtlAnimationNames>& names) {
    ComPtr<IUnknown> enumerator;
    Check([&] { return names->get__NewEnum(enumerator.Put()); });
    return Required(std::move(enumerator));
}

// Ties the class name to a factory, so it has to run before a component is made by that name.
void RegisterAgentComponent() {
    RegisterComponentClass("TAgent", [](TComponent* owner) -> std::unique_ptr<TComponent> {
        return std::make_unique<TAgent>(owner);
    });
}
