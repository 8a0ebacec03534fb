// SPDX-License-Identifier: GPL-3.0-or-later
// A piece of work queued on a character, as the caller sees it: an ID and a status that the
// queue moves on.
#pragma once

#include "agent/AgentInterfaces.h"
#include "com/ComObject.h"

#include <cstdint>

namespace engine {

class Request final : public com::ComObject<IAgentCtlRequest> {
public:
    // `owner` tells which character queued it; 0 for requests no character holds.
    explicit Request(std::uint64_t owner, RequestStatus status = RequestPending);

    HRESULT get_ID(LONG* id) override;
    HRESULT get_Status(LONG* status) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT get_Number(LONG* number) override;

    std::uint64_t Owner() const { return owner_; }
    RequestStatus Status() const { return status_; }
    void SetStatus(RequestStatus status) { status_ = status; }
    // Only a pending or running request can still end, and only once.
    bool Open() const { return status_ == RequestPending || status_ == RequestInProgress; }

private:
    LONG id_;
    std::uint64_t owner_;
    RequestStatus status_;
};

} // namespace engine
