// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage/StageRequest.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

// Each request constructed takes the next process-wide number, from 1; the atomic increment keeps
// concurrent constructions apart.
std::atomic<std::int32_t> gLastNumber{0};

} // namespace

StageRequest::StageRequest(std::uint64_t owner, Status status)
    : number_(++gLastNumber), owner_(owner), status_(status) {}

// Overwrites any earlier status and reason, without checking them.
void StageRequest::Fail(std::string why) {
    status_ = Status::Failed;
    failure_ = std::move(why);
}

} // namespace engine
