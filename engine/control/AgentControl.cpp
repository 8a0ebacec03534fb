// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AgentControl.h"

#include "com/Persist.h"
#include "control/CharacterCollection.h"
#include "control/EventSinks.h"
#include "control/Ticking.h"
#include "source/FileFrameSource.h"
#include "stage/SteadyClock.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace engine {
namespace {

class AgentControl final
    : public com::ComObject<IAgentCtlEx, IPersistMemory, IOleObject, IAgentCtlEventSource> {
public:
    explicit AgentControl(EngineServices services)
        : sinks_(std::make_shared<EventSinks>()),
          characters_(com::Make<CharacterCollection>(std::move(services), sinks_)) {}

    HRESULT get_Characters(IAgentCtlCharacters** characters) override {
        if (!characters) {
            return E_POINTER;
        }
        *characters = ComPtr<CharacterCollection>(characters_).Detach();
        return S_OK;
    }

    // The host's saved state (size and version) means nothing to a control with no area of
    // its own.
    HRESULT Load(const void*, ULONG) override { return S_OK; }

    // The host is going: its sinks are let go, so that none holds the control alive.
    HRESULT Close(DWORD) override {
        characters_->UnloadAll();
        sinks_->Clear();
        return S_OK;
    }

    HRESULT Advise(IAgentCtlEvents* sink, DWORD* cookie) override {
        if (!sink || !cookie) {
            return E_POINTER;
        }
        *cookie = sinks_->Advise(ComPtr<IAgentCtlEvents>(sink));
        return S_OK;
    }

    HRESULT Unadvise(DWORD cookie) override {
        return sinks_->Unadvise(cookie) ? S_OK : E_INVALIDARG;
    }

    CharacterCollection& Characters() { return *characters_.Get(); }

private:
    std::shared_ptr<EventSinks> sinks_;
    ComPtr<CharacterCollection> characters_;
};

} // namespace

ComPtr<IUnknown> CreateAgentControl(const EngineServices& services) {
    EngineServices filled = services;
    if (!filled.clock) {
        filled.clock = std::make_shared<SteadyClock>();
    }
    if (!filled.loader) {
        filled.loader = LoadCharacterFile;
    }
    ComPtr<AgentControl> control = com::Make<AgentControl>(std::move(filled));
    // Each interface of the control brings its own IUnknown base, so the cast names the one to go
    // through; a direct conversion would be ambiguous.
    return ComPtr<IUnknown>(static_cast<IAgentCtlEx*>(control.Get()));
}

void TickCharacters(IUnknown* control) {
    ComPtr<IAgentCtlEx> agent;
    if (!control || FAILED(control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid()))) {
        return;
    }
    if (auto* ours = dynamic_cast<AgentControl*>(agent.Get())) {
        ours->Characters().TickAll();
    }
}

void WaitForFrames(IUnknown* control) {
    ComPtr<IAgentCtlEx> agent;
    if (!control || FAILED(control->QueryInterface(IAgentCtlEx::iid, agent.PutVoid()))) {
        return;
    }
    auto* ours = dynamic_cast<AgentControl*>(agent.Get());
    if (!ours) {
        return;
    }
    // What has been read is drawn when its event is handled, and may ask for more. Every read
    // asked for posts that event when it is done, so the wait sleeps until one comes.
    for (;;) {
        QCoreApplication::processEvents();
        if (ours->Characters().FramesSettled()) {
            QCoreApplication::processEvents();
            if (ours->Characters().FramesSettled()) {
                return;
            }
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace engine
