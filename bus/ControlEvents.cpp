// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlEvents.h"

#include "com/Bstr.h"
#include "com/ComObject.h"

namespace bus {
namespace {

// A null BSTR gives an empty string. The length comes from the BSTR itself, so a null character
// inside the text does not cut it short.
std::u16string Text(BSTR text) {
    return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

} // namespace

// The sink the control holds. It may outlive the ControlEvents that made it, if the control
// still holds it, and then passes nothing on.
class ControlEvents::Sink final : public com::ComObject<IAgentCtlEvents> {
public:
    explicit Sink(Listener& listener) : listener_(&listener) {}
    // After this the sink may still be called by the control, but Pass finds no listener and does
    // nothing.
    void Detach() { listener_ = nullptr; }

    HRESULT RequestStart(IAgentCtlRequest* request) override {
        return Pass([request](Listener& listener) {
            // An event without a request is not handed on, but Heard still follows it.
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
    HRESULT Click(BSTR character, SHORT button, SHORT, SHORT x, SHORT y) override {
        return Pass([&](Listener& listener) { listener.Clicked(Text(character), button, x, y); });
    }
    // Events the listener has no method for still go through Pass, so that Heard runs after them
    // as well.
    HRESULT DblClick(BSTR, SHORT, SHORT, SHORT, SHORT) override { return Pass(Nothing); }
    HRESULT DragStart(BSTR, SHORT, SHORT, SHORT, SHORT) override { return Pass(Nothing); }
    HRESULT DragComplete(BSTR, SHORT, SHORT, SHORT, SHORT) override { return Pass(Nothing); }
    HRESULT Show(BSTR character, SHORT cause) override {
        return Pass([&](Listener& listener) { listener.Shown(Text(character), cause); });
    }
    HRESULT Hide(BSTR character, SHORT cause) override {
        return Pass([&](Listener& listener) { listener.Hidden(Text(character), cause); });
    }
    HRESULT Move(BSTR character, SHORT x, SHORT y, SHORT) override {
        return Pass([&](Listener& listener) { listener.Moved(Text(character), x, y); });
    }
    HRESULT BalloonShow(BSTR) override { return Pass(Nothing); }
    HRESULT BalloonHide(BSTR) override { return Pass(Nothing); }
    HRESULT Command(BSTR character, BSTR name) override {
        return Pass(
            [&](Listener& listener) { listener.CommandChosen(Text(character), Text(name)); });
    }

private:
    static void Nothing(Listener&) {}

    // Hands the event on, then tells that one was heard.
    template <class Event> HRESULT Pass(Event&& event) {
        // The listener is tested again after the event, because handling it may destroy the
        // ControlEvents, whose destructor detaches this sink. The control gets S_OK in every case.
        if (listener_) {
            event(*listener_);
        }
        if (listener_) {
            listener_->Heard();
        }
        return S_OK;
    }

    // Not owned; null once detached.
    Listener* listener_;
};

ControlEvents::ControlEvents(const ComPtr<IUnknown>& control, Listener& listener) {
    // Leaving early keeps the cookie at 0, which is how Advised tells that nothing is heard.
    if (!control || FAILED(control.As(source_)) || !source_) {
        return;
    }
    sink_ = com::Make<Sink>(listener);
    if (FAILED(source_->Advise(sink_.Get(), &cookie_))) {
        // Zero stands for not advised, whatever the failed call left in the cookie.
        cookie_ = 0;
    }
}

ControlEvents::~ControlEvents() {
    // Detached before Unadvise, so an event that arrives during or after that call no longer
    // reaches a listener that is being destroyed.
    if (sink_) {
        sink_->Detach();
    }
    // A cookie other than 0 is set only through source_, so source_ is not null here.
    if (cookie_ != 0) {
        source_->Unadvise(cookie_);
    }
}

} // namespace bus
