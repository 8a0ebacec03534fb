// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/OleControl.h"

#include "com/ClassRegistry.h"
#include "com/Persist.h"
#include "toolkit/Exception.h"
#include "toolkit/WindowDefinition.h"

namespace {

// Creates a COM object from its class ID, in process or in a local server, and holds it behind a
// form control whose own Qt widget stays hidden. The object is made in the constructor's
// initializer list, so a failed creation throws before any control exists. A "state" setting later
// collects its bytes and hands them to the object.
ComPtr<IUnknown> MakeControl(const CLSID& clsid) {
    ComPtr<IUnknown> control;
    const HRESULT status =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IUnknown::iid,
                         control.PutVoid());
    if (FAILED(status)) {
        throw EOleSysError(status);
    }
    if (!control) {
        throw EOleSysError(E_POINTER);
    }
    return control;
}

} // namespace

TOleControl::TOleControl(TComponent* owner, const CLSID& clsid)
    : TControl(owner, new QWidget), control_(MakeControl(clsid)) {
    // The control draws on its own windows; its place in the form stays empty.
    Widget()->hide();
    Widget()->setFocusPolicy(Qt::NoFocus);
}

// The object is told to close without saving while control_ still holds it; the reference itself
// goes after this body.
TOleControl::~TOleControl() {
    ComPtr<IOleObject> object;
    if (SUCCEEDED(control_.As(object)) && object) {
        object->Close(OLECLOSE_NOSAVE);
    }
}

// An object without IPersistMemory keeps its initial state and nothing is reported; a Load that
// fails throws.
void TOleControl::LoadState(const std::vector<std::uint8_t>& state) {
    ComPtr<IPersistMemory> persist;
    if (SUCCEEDED(control_.As(persist)) && persist) {
        const HRESULT status = persist->Load(state.data(), static_cast<ULONG>(state.size()));
        if (FAILED(status)) {
            throw EOleSysError(status);
        }
    }
}

bool TOleControl::ApplySetting(const Setting& setting) {
    if (setting.Key() == "state") {
        std::vector<std::uint8_t> state;
        for (int i = 0; i < setting.Count(); ++i) {
            state.push_back(setting.Byte(i));
        }
        LoadState(state);
        return true;
    }
    return TControl::ApplySetting(setting);
}
