// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlEvents.h"

#include "com/ComObject.h"

namespace bus {

// The sink the control holds. It may outlive the ControlEvents that made it, if the control
// still holds it, and then passes nothing on.
class ControlEvents::Sink final : public com::ComObject<IAgentCtlEvents> {
public:
    explicit Sink(Listener& listener) : listener_(&listener) {}
    void Detach() { listener_ = nullptr; }

    HRESULT RequestStart(IAgentCtlRequest* request) override {
        return Pass([request](Listener& listener) {
            if (request) {
                listener.RequestStarted(*request);
            }
        });
    }
    HRESULT RequestComplete(IAgentCtlRequest* request) override {
        return Pass([request](Listener& listener) {
            if (request) {
                listener.RequestEnded(*request);
            }
        });
    }
    HRESULT Click(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DblClick(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DragStart(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DragComplete(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT Show(BSTR, SHORT) override { return S_OK; }
    HRESULT Hide(BSTR, SHORT) override { return S_OK; }
    HRESULT Move(BSTR, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT BalloonShow(BSTR) override { return S_OK; }
    HRESULT BalloonHide(BSTR) override { return S_OK; }
    HRESULT Command(BSTR, BSTR) override { return S_OK; }

private:
    // Hands the event on.
    template <class Event> HRESULT Pass(Event&& event) {
        if (listener_) {
            event(*listener_);
        }
        return S_OK;
    }

    Listener* listener_;
};

ControlEvents::ControlEvents(const ComPtr<IUnknown>& control, Listener& listener) {
    if (!control || FAILED(control.As(source_)) || !source_) {
        return;
    }
    sink_ = com::Make<Sink>(listener);
    if (FAILED(source_->Advise(sink_.Get(), &cookie_))) {
        cookie_ = 0;
    }
}

ControlEvents::~ControlEvents() {
    if (sink_) {
        sink_->Detach();
    }
    if (cookie_ != 0) {
        source_->Unadvise(cookie_);
    }
}

} // namespace bus
