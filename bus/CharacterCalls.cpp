// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterCalls.h"

#include "Refusal.h"
#include "bus/BusNames.h"
#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "com/EnumVariant.h"
#include "com/ErrorInfo.h"
#include "com/Guid.h"
#include "com/HResult.h"
#include "text/CodePage.h"
#include "translation/Tr.h"
#include "tts/TextToSpeech.h"

#include <cstring>

namespace bus {
namespace {

using translation::Tr;

// The caption of the window's button that opens a character, in its own words.
constexpr char16_t kOpenCaption[] = u"Открыть новый персонаж";

// A QString is UTF-16 already, so neither this nor Text below changes the encoding.
WideString Wide(const QString& text) {
    return WideString(text.toStdU16String());
}

QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The failing object's description, without the full stop and spaces that end it, else the
// system's text for the status.
QString FailureText(HRESULT status) {
    ComPtr<IErrorInfo> info;
    WideString description;
    // GetErrorInfo answers S_FALSE when the thread has no error object, so only S_OK counts.
    // Reading it also clears it, so a description is used once.
    if (GetErrorInfo(0, info.Put()) == S_OK && info &&
        SUCCEEDED(info->GetDescription(description.Put()))) {
        std::u16string_view text = description.View();
        // The comparison with a space takes in control characters too: "Not found.\r\n" becomes
        // "Not found". A description of nothing but stops and spaces becomes empty and gives way
        // to the system's text.
        while (!text.empty() && (text.back() <= u' ' || text.back() == u'.')) {
            text.remove_suffix(1);
        }
        if (!text.empty()) {
            return Text(text);
        }
    }
    const QString system = QString::fromStdString(SystemErrorText(status));
    // Eight hexadecimal digits, padded with zeros: E_FAIL gives "OLE error 80004005".
    return system.isEmpty() ? QStringLiteral("OLE error %1")
                                  .arg(static_cast<unsigned>(status), 8, 16, QChar(u'0'))
                            : system;
}

// Runs one call into the control with fresh error information and tests its status.
template <class Call> void Check(Call&& call) {
    // Without this, a call that fails and sets no description would be reported with one left by
    // an earlier call.
    SetErrorInfo(0, nullptr);
    const HRESULT status = call();
    // FAILED is true of negative codes only, so S_FALSE passes as a success.
    if (FAILED(status)) {
        Refuse(kErrorRefused, FailureText(status));
    }
}

// A result the control reported as made but did not hand over.
template <class T> ComPtr<T> Required(ComPtr<T> result) {
    if (!result) {
        Refuse(kErrorRefused, FailureText(E_POINTER));
    }
    return result;
}

// Gives back the reference it was passed, so that callers can test and use the character in one
// expression. They do so inside the lambda run by Check, and the Refusal raised here passes up
// through it.
const Character& Loaded(const Character& character) {
    if (!character) {
        Refuse(kErrorRefused,
               Tr("bus", "No character is loaded. Open a character file with the button \"%1\".")
                   .arg(Text(kOpenCaption)));
    }
    return character;
}

// Shared by the calls that put a request in the character's queue. It refuses a failing status
// first and then a success that left no request, so what it returns is never null.
template <class Call> ComPtr<IAgentCtlRequest> Queued(Call&& call) {
    ComPtr<IAgentCtlRequest> request;
    Check([&] { return call(request.Put()); });
    return Required(std::move(request));
}

// A field of the mode record, in the system code page as the window reads it.
QString ModeText(const char* field) {
    // The length is bounded because a name that fills the whole field has no zero at its end.
    return Text(ToWide(std::string(field, strnlen(field, TTSI_NAMELEN))));
}

} // namespace

ComPtr<IAgentCtlRequest> Speak(const Character& character, const QString& text) {
    // Held in a local, so that the string outlives the call that is passed its raw form.
    const OleVariant spoken{Wide(text)};
    const OleVariant url{WideString(u"")};
    return Queued([&](IAgentCtlRequest** request) {
        return Loaded(character)->Speak(spoken.Raw(), url.Raw(), request);
    });
}

ComPtr<IAgentCtlRequest> Play(const Character& character, const QString& animation) {
    const WideString name = Wide(animation);
    return Queued(
        [&](IAgentCtlRequest** request) { return Loaded(character)->Play(name.Get(), request); });
}

ComPtr<IAgentCtlRequest> MoveTo(const Character& character, SHORT x, SHORT y) {
    const OleVariant speed(1);
    return Queued([&](IAgentCtlRequest** request) {
        return Loaded(character)->MoveTo(x, y, speed.Raw(), request);
    });
}

ComPtr<IAgentCtlRequest> Show(const Character& character) {
    const OleVariant fast(0);
    return Queued(
        [&](IAgentCtlRequest** request) { return Loaded(character)->Show(fast.Raw(), request); });
}

ComPtr<IAgentCtlRequest> Hide(const Character& character) {
    const OleVariant fast(0);
    return Queued(
        [&](IAgentCtlRequest** request) { return Loaded(character)->Hide(fast.Raw(), request); });
}

// Makes no request of its own, so it goes through Check and not Queued. The request to stop is
// passed as a variant holding its dispatch interface.
void Stop(const Character& character, const ComPtr<IAgentCtlRequest>& request) {
    const OleVariant held = OleVariant::Dispatch(request.Get());
    Check([&] { return Loaded(character)->Stop(held.Raw()); });
}

// Reaches the names in three steps: the collection, its enumerator as a plain IUnknown, then that
// as IEnumVARIANT. Each result is tested for a failing status and for null before the next step
// uses it.
QStringList AnimationNames(const Character& character) {
    ComPtr<IAgentCtlAnimationNames> names;
    Check([&] { return Loaded(character)->get_AnimationNames(names.Put()); });
    ComPtr<IUnknown> unknown;
    Check([&] { return Required(names)->get__NewEnum(unknown.Put()); });
    ComPtr<IEnumVARIANT> enumerator;
    Check([&] { return Required(unknown).As(enumerator); });
    Required(enumerator)->Reset();
    QStringList list;
    OleVariant element;
    for (;;) {
        // Zeroed each round and tested in place of the status, so the loop ends at the last name
        // and also when Next fails without writing a count.
        ULONG fetched = 0;
        enumerator->Next(1, element.Put(), &fetched);
        if (fetched == 0) {
            return list;
        }
        // SysStringLen is 0 for a null BSTR, so null and empty names are both skipped, as are
        // elements of other types.
        if (element.Type() == VT_BSTR && SysStringLen(element.Raw().bstrVal) > 0) {
            list << QString::fromUtf16(element.Raw().bstrVal,
                                       static_cast<qsizetype>(SysStringLen(element.Raw().bstrVal)));
        }
    }
}

QPoint Position(const Character& character) {
    SHORT left = 0;
    SHORT top = 0;
    Check([&] { return Loaded(character)->get_Left(&left); });
    // Needs no Loaded: the call above has already refused a null character.
    Check([&] { return character->get_Top(&top); });
    return {left, top};
}

bool Visible(const Character& character) {
    BOOL visible = 0;
    Check([&] { return Loaded(character)->get_Visible(&visible); });
    return visible != 0;
}

QString Voice(const Character& character) {
    WideString modeId;
    Check([&] { return Loaded(character)->get_TTSModeID(modeId.Put()); });
    return Text(modeId.View());
}

void SetVoice(const Character& character, const QString& modeId) {
    const WideString mode = Wide(modeId);
    Check([&] { return Loaded(character)->put_TTSModeID(mode.Get()); });
}

void AddCommand(const Character& character, const QString& name, const QString& caption) {
    ComPtr<IAgentCtlCommands> commands;
    // The commands are another interface of the character object itself, so it is asked for that
    // interface; an object without it is refused here.
    Check([&] { return Loaded(character).As(commands); });
    const WideString command = Wide(name);
    const WideString text = Wide(caption);
    Check([&] { return commands->Add(command.Get(), text.Get()); });
}

void RemoveCommand(const Character& character, const QString& name) {
    ComPtr<IAgentCtlCommands> commands;
    Check([&] { return Loaded(character).As(commands); });
    const WideString command = Wide(name);
    Check([&] { return commands->Remove(command.Get()); });
}

// Lists the speech engines' modes as ID, name and language tag. It needs no character and does not
// go through Check: without an enumerator the list is empty, and a failure part of the way returns
// the voices read so far.
VoiceList Voices() {
    ComPtr<ITTSEnumA> modes;
    // The status is not looked at; the null test below covers a failure.
    CoCreateInstance(CLSID_TTSEnumerator, nullptr, CLSCTX_ALL, ITTSEnumA::iid, modes.PutVoid());
    VoiceList voices;
    if (!modes) {
        return voices;
    }
    modes->Reset();
    TTSMODEINFOA mode{};
    ULONG fetched = 0;
    while (SUCCEEDED(modes->Next(1, &mode, &fetched)) && fetched == 1) {
        std::u16string id;
        StringFromCLSID(mode.gModeID, id);
        voices.append({Text(id), ModeText(mode.szModeName), ModeText(mode.szLanguageTag)});
        // Cleared so that a Next which succeeds without writing the count ends the loop and does
        // not add the last mode again.
        fetched = 0;
    }
    return voices;
}

} // namespace bus
