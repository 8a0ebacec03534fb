// SPDX-License-Identifier: GPL-3.0-or-later
// A request as its character's stage keeps it: a number no other request has, its status, which
// the queue moves on, and, once it has failed, why.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class StageRequest {
public:
    enum class Status { Pending, InProgress, Complete, Failed, Interrupted };

    // `owner` tells which stage queued it; 0 for requests that no stage holds.
    explicit StageRequest(std::uint64_t owner, Status status = Status::Pending);

    std::int32_t Number() const { return number_; }
    std::uint64_t Owner() const { return owner_; }
    Status Progress() const { return status_; }
    void SetProgress(Status status) { status_ = status; }
    // Why it failed, in the user's language; empty while it has not.
    const std::string& Failure() const { return failure_; }
    void Fail(std::string why);
    // Only a pending or running request can still end, and only once.
    bool Open() const { return status_ == Status::Pending || status_ == Status::InProgress; }

private:
    std::int32_t number_;
    std::uint64_t owner_;
    Status status_;
    std::string failure_;
};

} // namespace engine
