#include "control/Request.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<LONG> gLastId{0};

const char16_t* StatusText(RequestStatus status) {
    switch (status) {
    case RequestComplete:
        return u"Выполнен";
    case RequestFailed:
        return u"Не выполнен";
    case RequestPending:
        return u"Ожидает очереди";
    case RequestInterrupted:
        return u"Прерван";
    case RequestInProgress:
        return u"Выполняется";
    }
    return u"";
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
    *description = WideString(StatusText(status_)).Detach();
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
