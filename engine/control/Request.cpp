// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/Request.h"

#include "translation/Tr.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<LONG> gLastId{0};

QString StatusText(RequestStatus status) {
    using translation::Tr;
    switch (status) {
    case RequestComplete:
        return Tr("engine", "Complete");
    case RequestFailed:
        return Tr("engine", "Failed");
    case RequestPending:
        return Tr("engine", "Waiting in the queue");
    case RequestInterrupted:
        return Tr("engine", "Interrupted");
    case RequestInProgress:
        return Tr("engine", "In progress");
    }
    return {};
}

} // namespace

Request::Request(std::uint64_t owner, RequestStatus status)
    : id_(++gLastId), owner_(owner), status_(status) {}

HRESULT Request::get_ID(LONG* id) {
    if (!id) {
        return E_POINTER;
    }
    *id = id_;
    return S_OK;
}

HRESULT Request::get_Status(LONG* status) {
    if (!status) {
        return E_POINTER;
    }
    *status = status_;
    return S_OK;
}

HRESULT Request::get_Description(BSTR* description) {
    if (!description) {
        return E_POINTER;
    }
    *description = WideString(StatusText(status_).toStdU16String()).Detach();
    return S_OK;
}

HRESULT Request::get_Number(LONG* number) {
    if (!number) {
        return E_POINTER;
    }
    *number = status_ == RequestFailed ? E_FAIL : S_OK;
    return S_OK;
}

} // namespace engine
