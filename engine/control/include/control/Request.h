// SPDX-License-Identifier: GPL-3.0-or-later
// A piece of work queued on a character, as the caller sees it: the stage's request, read
// through automation.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComObject.h"
#include "stage/StageRequest.h"

#include <memory>

namespace engine {

class Request final : public com::ComObject<IAgentCtlRequest> {
public:
    explicit Request(std::shared_ptr<const StageRequest> state) : state_(std::move(state)) {}

    HRESULT get_ID(LONG* id) override;
    HRESULT get_Status(LONG* status) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT get_Number(LONG* number) override;

    const StageRequest& State() const { return *state_; }

private:
    std::shared_ptr<const StageRequest> state_;
};

} // namespace engine
