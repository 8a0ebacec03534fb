// SPDX-License-Identifier: GPL-3.0-or-later
// The host of an embeddable control made by class ID. It hands the control its saved state,
// draws nothing at run time, and closes the control without saving when it goes.
#pragma once

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "com/Unknown.h"
#include "toolkit/Control.h"

#include <cstdint>
#include <vector>

class TOleControl : public TControl {
public:
    // Makes the control; throws EOleSysError with the status's text when it cannot be made.
    TOleControl(TComponent* owner, const CLSID& clsid);
    ~TOleControl() override;

    ComPtr<IUnknown> ControlUnknown() const { return control_; }
    // Hands `state` to the control's IPersistMemory::Load if it offers it.
    void LoadState(const std::vector<std::uint8_t>& state);

    // "state HEX-BYTES...".
    bool ApplySetting(const Setting& setting) override;

private:
    ComPtr<IUnknown> control_;
};
