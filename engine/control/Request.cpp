// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/Request.h"

#include "text/Utf.h"
#include "translation/Tr.h"

namespace engine {
namespace {

// Shows a stage request to automation callers as a number, a status, a text and a result code.
// Each getter reads the shared state when it is called, so the answers follow the request as the
// stage moves it on. StatusOf turns the stage's status into automation's, and StatusText turns
// that into translated words. A null out pointer gives E_POINTER before the state is touched.
RequestStatus StatusOf(StageRequest::Status status) {
    switch (status) {
    case StageRequest::Status::Pending:
        return RequestPending;
    case StageRequest::Status::InProgress:
        return RequestInProgress;
    case StageRequest::Status::Complete:
        return RequestComplete;
    case StageRequest::Status::Failed:
        return RequestFailed;
    case StageRequest::Status::Interrupted:
        return RequestInterrupted;
    }
    // Reached only by a value outside the enumeration, which counts as a failure.
    return RequestFailed;
}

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

HRESULT Request::get_ID(LONG* id) {
    if (!id) {
        return E_POINTER;
    }
    *id = state_->Number();
    return S_OK;
}

HRESULT Request::get_Status(LONG* status) {
    if (!status) {
        return E_POINTER;
    }
    *status = StatusOf(state_->Progress());
    return S_OK;
}

HRESULT Request::get_Description(BSTR* description) {
    if (!description) {
        return E_POINTER;
    }
    // A failure says why, in the reader's own words.
    const std::u16string text = state_->Failure().empty()
                                    ? StatusText(StatusOf(state_->Progress())).toStdU16String()
                                    : Utf8ToUtf16(state_->Failure());
    *description = WideString(text).Detach();
    return S_OK;
}

// The request's outcome goes into the number, while the call itself returns S_OK even for a failed
// request. Pending, running and interrupted requests all give S_OK as their number.
HRESULT Request::get_Number(LONG* number) {
    if (!number) {
        return E_POINTER;
    }
    *number = state_->Progress() == StageRequest::Status::Failed ? E_FAIL : S_OK;
    return S_OK;
}

} // namespace engine
