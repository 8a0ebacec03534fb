// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeAgentControl.h"

#include "com/ComObject.h"
#include "com/EnumVariant.h"
#include "com/ErrorInfo.h"
#include "com/Persist.h"

#include <QString>

namespace fake {

// Stands in for the Agent control with a chain of small COM objects that share one AgentScript.
// The registered factory makes a FakeControl; from it the program reaches FakeCharacters, then a
// FakeCharacter, then its animation names and their enumerator. Calls that can be told to fail
// look themselves up in the script through Scripted, and calls that start an action end in
// NewRequest, which numbers the request so that later log lines can name it. Tests set failures
// and read the log through the same script while the objects live.
std::string Narrow(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

namespace {

using Script = std::shared_ptr<AgentScript>;

// Returns the scripted failure for `operation`, with its description set for this thread.
HRESULT Scripted(const Script& script, const std::string& operation) {
    // The entry is looked up and not removed, so a scripted failure repeats on each call until the
    // test clears it.
    const auto it = script->failures.find(operation);
    if (it == script->failures.end()) {
        return S_OK;
    }
    // With no description, the thread's error object is cleared, so that the caller does not pick
    // up the text of an earlier failure.
    if (it->second.description.empty()) {
        SetErrorInfo(0, nullptr);
        return it->second.status;
    }
    return com::ReportError(it->second.status, IUnknown::iid, u"FakeAgent", it->second.description);
}

// A request that holds its own share of the script, so its destructor can still write to the log
// however late the last reference goes. The "~request#1" line shows when the program let go of it.
class FakeRequest final : public com::ComObject<IAgentCtlRequest> {
public:
    FakeRequest(Script script, int id) : script_(std::move(script)), id_(id) {}
    ~FakeRequest() override { script_->log.push_back("~request#" + std::to_string(id_)); }
    HRESULT get_ID(LONG* id) override {
        *id = id_;
        return S_OK;
    }
    // The answer does not change: a caller that polled for completion would wait without end.
    HRESULT get_Status(LONG* status) override {
        *status = RequestPending;
        return S_OK;
    }
    HRESULT get_Description(BSTR* description) override {
        *description = WideString(u"").Detach();
        return S_OK;
    }
    HRESULT get_Number(LONG* number) override {
        *number = 0;
        return S_OK;
    }

private:
    Script script_;
    int id_;
};

// Hands out a new request and logs it after `call`.
HRESULT NewRequest(const Script& script, const std::string& call, IAgentCtlRequest** request) {
    // The counter sits in the script, so numbers run on across characters and controls. A call
    // that fails does not get here and uses up no number: after request#1 and a failed Play, the
    // next success is request#2.
    const int id = script->nextRequest++;
    script->log.push_back(call + " -> request#" + std::to_string(id));
    *request = com::Make<FakeRequest>(script, id).Detach();
    // Detach passes the one reference to the caller, whose release of it then destroys the request
    // and logs that.
    return S_OK;
}

// Reads the names straight from the script, while each enumerator keeps a position of its own.
class FakeEnum final : public com::ComObject<IEnumVARIANT> {
public:
    explicit FakeEnum(Script script) : script_(std::move(script)) {}
    HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override {
        // Compares the position at which the call starts, before anything is written. With
        // nextFailsAt at 2 and one name asked for at a time, names 0 and 1 come out and the third
        // call returns E_FAIL; the default of -1 switches this off.
        if (script_->nextFailsAt >= 0 &&
            position_ >= static_cast<std::size_t>(script_->nextFailsAt)) {
            return E_FAIL;
        }
        ULONG done = 0;
        while (done < count && position_ < script_->animationNames.size()) {
            VariantCopy(&values[done], &script_->animationNames[position_].Raw());
            ++done;
            ++position_;
        }
        if (fetched) {
            *fetched = done;
        }
        // A short batch ends the enumeration: of three names, Next(2) gives two with S_OK, and the
        // following Next(2) gives one with S_FALSE.
        return done == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        position_ += count;
        return S_OK;
    }
    HRESULT Reset() override {
        script_->log.push_back("Reset");
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    Script script_;
    std::size_t position_ = 0;
};

// An enumerator object that offers nothing but IUnknown.
class BareObject final : public com::ComObject<IDispatch> {};

class FakeNames final : public com::ComObject<IAgentCtlAnimationNames> {
public:
    explicit FakeNames(Script script) : script_(std::move(script)) {}
    HRESULT get__NewEnum(IUnknown** enumerator) override {
        // A scripted failure returns before the enumerator pointer is written, and the call leaves
        // no line in the log.
        if (const HRESULT hr = Scripted(script_, "NewEnum"); FAILED(hr)) {
            return hr;
        }
        // With the flag off, the caller still gets a valid object and S_OK, and finds out that it
        // cannot enumerate when it asks for IEnumVARIANT.
        if (script_->enumeratorAnswersEnumVariant) {
            *enumerator = static_cast<IEnumVARIANT*>(com::Make<FakeEnum>(script_).Detach());
        } else {
            *enumerator = static_cast<IDispatch*>(com::Make<BareObject>().Detach());
        }
        return S_OK;
    }

private:
    Script script_;
};

class FakeCharacter final : public com::ComObject<IAgentCtlCharacterEx> {
public:
    explicit FakeCharacter(Script script) : script_(std::move(script)) {}
    ~FakeCharacter() override { script_->log.push_back("~character"); }

    // Withholds just the Ex interface when the script says so; other queries take the normal path.
    // Character hands out the base interface, so the program has to ask here to get the extended
    // one. The pointer is set to null, as COM requires of a failed query.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IAgentCtlCharacterEx::iid && !script_->characterAnswersEx) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(iid, object);
    }

    HRESULT Show(VARIANT fast, IAgentCtlRequest** request) override {
        return Request("Show", "Show(" + Describe(fast) + ")", request);
    }
    HRESULT Hide(VARIANT fast, IAgentCtlRequest** request) override {
        return Request("Hide", "Hide(" + Describe(fast) + ")", request);
    }
    HRESULT Play(BSTR animation, IAgentCtlRequest** request) override {
        return Request("Play", "Play(" + Narrow(WideView(animation)) + ")", request);
    }
    HRESULT Stop(VARIANT request) override {
        // Logged before the failure is looked up, so the line reads the same whether Stop succeeds
        // or fails, unlike the calls that go through Request. Stop makes no request of its own.
        script_->log.push_back("Stop(" + Describe(request) + ")");
        return Scripted(script_, "Stop");
    }
    HRESULT MoveTo(SHORT x, SHORT y, VARIANT speed, IAgentCtlRequest** request) override {
        return Request("MoveTo",
                       "MoveTo(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                           Describe(speed) + ")",
                       request);
    }
    HRESULT Speak(VARIANT text, VARIANT url, IAgentCtlRequest** request) override {
        return Request("Speak", "Speak(" + Describe(text) + ", " + Describe(url) + ")", request);
    }
    HRESULT get_AnimationNames(IAgentCtlAnimationNames** names) override {
        script_->log.push_back("AnimationNames");
        if (const HRESULT hr = Scripted(script_, "AnimationNames"); FAILED(hr)) {
            return hr;
        }
        *names = com::Make<FakeNames>(script_).Detach();
        return S_OK;
    }
    HRESULT get_Name(BSTR* name) override {
        *name = WideString(u"Fake").Detach();
        return S_OK;
    }
    HRESULT get_Left(SHORT* left) override {
        *left = 0;
        return S_OK;
    }
    HRESULT get_Top(SHORT* top) override {
        *top = 0;
        return S_OK;
    }
    HRESULT get_Visible(BOOL* visible) override {
        *visible = 1;
        return S_OK;
    }
    HRESULT put_TTSModeID(BSTR modeId) override {
        script_->log.push_back("TTSModeID(" + Narrow(WideView(modeId)) + ")");
        return Scripted(script_, "TTSModeID");
    }
    HRESULT get_TTSModeID(BSTR* modeId) override {
        *modeId = WideString(u"").Detach();
        return S_OK;
    }

private:
    // Takes the length from the BSTR and not from a terminator: a null BSTR, which COM treats as
    // an empty string, gives length 0, and zeros inside the text are kept.
    static std::u16string_view WideView(BSTR text) { return {text, SysStringLen(text)}; }

    // The common path of Show, Hide, Play, MoveTo and Speak: `operation` is the key in the
    // script's failures, `call` the text for the log. A failure logs, for example, "Play(Wave)
    // failed" and leaves `request` unwritten; a success logs "Play(Wave) -> request#2".
    HRESULT Request(const std::string& operation, const std::string& call,
                    IAgentCtlRequest** request) {
        if (const HRESULT hr = Scripted(script_, operation); FAILED(hr)) {
            script_->log.push_back(call + " failed");
            return hr;
        }
        return NewRequest(script_, call, request);
    }

    Script script_;
};

class FakeCharacters final : public com::ComObject<IAgentCtlCharacters> {
public:
    explicit FakeCharacters(Script script) : script_(std::move(script)) {}

    HRESULT Load(BSTR characterId, VARIANT loadKey, IAgentCtlRequest** request) override {
        const std::string call = "Load(" + Narrow({characterId, SysStringLen(characterId)}) + ", " +
                                 Describe(loadKey) + ")";
        if (const HRESULT hr = Scripted(script_, "Load"); FAILED(hr)) {
            script_->log.push_back(call + " failed");
            return hr;
        }
        return NewRequest(script_, call, request);
    }
    // Makes a new character object on each call, even for the same ID, so two calls lead to two
    // "~character" lines once both are released.
    HRESULT Character(BSTR characterId, IAgentCtlCharacter** character) override {
        script_->log.push_back("Character(" + Narrow({characterId, SysStringLen(characterId)}) +
                               ")");
        if (const HRESULT hr = Scripted(script_, "Character"); FAILED(hr)) {
            return hr;
        }
        *character = com::Make<FakeCharacter>(script_).Detach();
        return S_OK;
    }
    HRESULT Unload(BSTR characterId) override {
        script_->log.push_back("Unload(" + Narrow({characterId, SysStringLen(characterId)}) + ")");
        return Scripted(script_, "Unload");
    }

private:
    Script script_;
};

// One object answers for three interfaces: the control itself, the loading of its saved state and
// its closing. The program's use of all three therefore lands in one log, in call order.
class FakeControl final : public com::ComObject<IAgentCtlEx, IPersistMemory, IOleObject> {
public:
    explicit FakeControl(Script script) : script_(std::move(script)) {}

    HRESULT get_Characters(IAgentCtlCharacters** characters) override {
        if (const HRESULT hr = Scripted(script_, "Characters"); FAILED(hr)) {
            return hr;
        }
        *characters = com::Make<FakeCharacters>(script_).Detach();
        return S_OK;
    }
    HRESULT Load(const void* state, ULONG size) override {
        const auto* bytes = static_cast<const unsigned char*>(state);
        std::string hex;
        // Writes two hex digits per byte, high half first, with a space before each byte but the
        // first: the bytes 0, 3 and 79 become "00 03 4F". A size of 0 gives "SavedState()".
        for (ULONG i = 0; i < size; ++i) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            hex += (i ? " " : "");
            hex += kDigits[bytes[i] >> 4];
            hex += kDigits[bytes[i] & 0xF];
        }
        script_->log.push_back("SavedState(" + hex + ")");
        return S_OK;
    }
    HRESULT Close(DWORD saveOption) override {
        script_->log.push_back("Close(" + std::to_string(saveOption) + ")");
        return S_OK;
    }

private:
    Script script_;
};

} // namespace

std::string Describe(const VARIANT& value) {
    switch (value.vt) {
    case VT_EMPTY:
        return "VT_EMPTY";
    case VT_NULL:
        return "VT_NULL";
    case VT_I4:
        return "VT_I4:" + std::to_string(value.lVal);
    case VT_BSTR:
        return "VT_BSTR:" + Narrow({value.bstrVal, SysStringLen(value.bstrVal)});
    case VT_DISPATCH: {
        if (!value.pdispVal) {
            return "VT_DISPATCH:null";
        }
        ComPtr<IAgentCtlRequest> request;
        // Asks the object itself whether it is a request, since the variant says no more than
        // IDispatch. That lets "Stop(VT_DISPATCH:request#1)" show which request the program passed
        // back.
        if (FAILED(ComPtr<IDispatch>(value.pdispVal).As(request))) {
            return "VT_DISPATCH:object";
        }
        LONG id = 0;
        request->get_ID(&id);
        return "VT_DISPATCH:request#" + std::to_string(id);
    }
    // Other types are told by their number alone, without the value: a VT_BOOL, which is 11, reads
    // "VT_11".
    default:
        return "VT_" + std::to_string(value.vt);
    }
}

// The factory holds a share of the script and makes a new control each time it is called, so
// several controls write to the same log.
FakeAgentRegistration::FakeAgentRegistration(std::shared_ptr<AgentScript> script)
    : registration_(CLSID_AgentControl, [script] {
          // The cast picks one of the three interface bases; each brings its own IUnknown, so a
          // direct conversion would be ambiguous.
          return ComPtr<IUnknown>(static_cast<IAgentCtlEx*>(com::Make<FakeControl>(script).Get()));
      }) {}

} // namespace fake
