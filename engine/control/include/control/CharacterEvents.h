// SPDX-License-Identifier: GPL-3.0-or-later
// One character's news passed on to the control's sinks, in automation's terms: with its
// character ID, places narrowed to SHORT, and requests as the very objects their callers hold.
#pragma once

#include "control/EventSinks.h"
#include "control/Request.h"
#include "stage/StageEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class CharacterEvents final : public StageEvents {
public:
    CharacterEvents(std::u16string characterId, std::shared_ptr<EventSinks> sinks);

    // The request handed to a caller for a job about to be queued: its events hand out this
    // object until it ends.
    void Track(const ComPtr<Request>& request);

    void RequestStarted(const StageRequest& request) override;
    void RequestEnded(const StageRequest& request) override;
    void Clicked(const Pointer& pointer) override;
    void DoubleClicked(const Pointer& pointer) override;
    void DragStarted(const Pointer& pointer) override;
    void DragEnded(const Pointer& pointer) override;
    void Shown(Cause cause) override;
    void Hidden(Cause cause) override;
    void Moved(QPoint topLeft, Cause cause) override;
    void BalloonShown() override;
    void BalloonHidden() override;
    void CommandChosen(const std::u16string& name) override;

private:
    using PointerEvent = HRESULT (IAgentCtlEvents::*)(BSTR, SHORT, SHORT, SHORT, SHORT);
    void RaisePointer(PointerEvent event, const Pointer& pointer);
    void RaiseCharacter(HRESULT (IAgentCtlEvents::*event)(BSTR));
    void RaiseCause(HRESULT (IAgentCtlEvents::*event)(BSTR, SHORT), Cause cause);
    ComPtr<Request> Find(const StageRequest& request) const;

    std::u16string characterId_;
    std::shared_ptr<EventSinks> sinks_;
    // The requests queued and not yet ended, by number.
    std::map<std::int32_t, ComPtr<Request>> open_;
};

} // namespace engine
