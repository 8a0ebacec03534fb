// SPDX-License-Identifier: GPL-3.0-or-later
// The control and the character as the bus sees them, recording what it asks: a request whose
// status the test sets, a character that queues such requests and keeps its menu's commands,
// and a control whose event source holds the sink the bus advises, for the test to call.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/Bstr.h"
#include "com/ComObject.h"

#include <string>
#include <vector>

class FakeRequest final : public com::ComObject<IAgentCtlRequest> {
public:
    explicit FakeRequest(LONG id) : id_(id) {}
    void SetStatus(LONG status) { status_ = status; }

    HRESULT get_ID(LONG* id) override {
        *id = id_;
        return S_OK;
    }
    HRESULT get_Status(LONG* status) override {
        *status = status_;
        return S_OK;
    }
    HRESULT get_Description(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Number(LONG* number) override { return get_ID(number); }

private:
    LONG id_;
    LONG status_ = RequestPending;
};

class FakeCharacter final : public com::ComObject<IAgentCtlCharacterEx, IAgentCtlCommands> {
public:
    // Requests are numbered from `firstId` on.
    explicit FakeCharacter(LONG firstId) : nextId_(firstId) {}

    // The commands on its menu, "name: caption", in their order.
    std::vector<std::string> commands;
    ComPtr<FakeRequest> lastRequest;
    std::u16string voice;

    HRESULT Speak(VARIANT, VARIANT, IAgentCtlRequest** request) override {
        lastRequest = com::Make<FakeRequest>(nextId_++);
        *request = ComPtr<IAgentCtlRequest>(lastRequest).Detach();
        return S_OK;
    }
    HRESULT put_TTSModeID(BSTR modeId) override {
        voice = WideString(modeId).Str();
        return S_OK;
    }
    HRESULT get_TTSModeID(BSTR* modeId) override {
        *modeId = WideString(voice).Detach();
        return S_OK;
    }
    HRESULT get_Visible(BOOL* visible) override {
        *visible = 1;
        return S_OK;
    }
    HRESULT Add(BSTR name, BSTR caption) override {
        Remove(name);
        commands.push_back(Narrow(name) + ": " + Narrow(caption));
        return S_OK;
    }
    HRESULT Remove(BSTR name) override {
        std::erase_if(commands, [&](const std::string& command) {
            return command.rfind(Narrow(name) + ": ", 0) == 0;
        });
        return S_OK;
    }
    HRESULT RemoveAll() override {
        commands.clear();
        return S_OK;
    }

    HRESULT Show(VARIANT, IAgentCtlRequest**) override { return E_NOTIMPL; }
    HRESULT Hide(VARIANT, IAgentCtlRequest**) override { return E_NOTIMPL; }
    HRESULT Play(BSTR, IAgentCtlRequest**) override { return E_NOTIMPL; }
    HRESULT Stop(VARIANT) override { return E_NOTIMPL; }
    HRESULT MoveTo(SHORT, SHORT, VARIANT, IAgentCtlRequest**) override { return E_NOTIMPL; }
    HRESULT get_AnimationNames(IAgentCtlAnimationNames**) override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Left(SHORT*) override { return E_NOTIMPL; }
    HRESULT get_Top(SHORT*) override { return E_NOTIMPL; }

private:
    static std::string Narrow(BSTR text) {
        const std::u16string_view wide(text, SysStringLen(text));
        return std::string(wide.begin(), wide.end());
    }

    LONG nextId_;
};

class FakeControl final : public com::ComObject<IAgentCtlEventSource> {
public:
    static constexpr DWORD kCookie = 7;

    // The sink advised last, held as a control holds it, after its Unadvise too.
    ComPtr<IAgentCtlEvents> sink;
    std::vector<DWORD> unadvised;

    HRESULT Advise(IAgentCtlEvents* advised, DWORD* cookie) override {
        sink = ComPtr<IAgentCtlEvents>(advised);
        *cookie = kCookie;
        return S_OK;
    }
    HRESULT Unadvise(DWORD cookie) override {
        unadvised.push_back(cookie);
        return S_OK;
    }
};
