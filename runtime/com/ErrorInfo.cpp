// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/ErrorInfo.h"

#include "com/ComObject.h"

namespace {

// Holds the details of the latest COM error on each thread until someone collects them.
// ReportError builds an ErrorInfo, stores it through SetErrorInfo and returns the caller's status
// unchanged, so a failing method can report and return in one statement. GetErrorInfo then takes
// the object out of the slot.
class ErrorInfo final : public com::ComObject<IErrorInfo> {
public:
    ErrorInfo(const IID& iid, std::u16string_view source, std::u16string_view description)
        : iid_(iid), source_(source), description_(description) {}

    HRESULT GetGUID(GUID* guid) override {
        if (!guid) {
            return E_POINTER;
        }
        *guid = iid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Copy(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return Copy(description_, description); }

private:
    // Detaching a fresh copy gives the caller a string of its own to free, while the object keeps
    // its text.
    static HRESULT Copy(const WideString& from, BSTR* to) {
        if (!to) {
            return E_POINTER;
        }
        *to = WideString(from).Detach();
        return S_OK;
    }

    IID iid_;
    WideString source_;
    WideString description_;
};

thread_local ComPtr<IErrorInfo> tCurrent;

} // namespace

HRESULT SetErrorInfo(DWORD, IErrorInfo* info) {
    // Replaces and releases any earlier error; null just clears the slot.
    tCurrent = ComPtr<IErrorInfo>(info);
    return S_OK;
}

// Moves the slot's reference to the caller, so a second call with no new error gives null and
// S_FALSE.
HRESULT GetErrorInfo(DWORD, IErrorInfo** info) {
    if (!info) {
        return E_POINTER;
    }
    *info = tCurrent.Detach();
    return *info ? S_OK : S_FALSE;
}

namespace com {

ComPtr<IErrorInfo> CreateErrorInfo(const IID& iid, std::u16string_view source,
                                   std::u16string_view description) {
    return ComPtr<IErrorInfo>(Make<ErrorInfo>(iid, source, description));
}

HRESULT ReportError(HRESULT hr, const IID& iid, std::u16string_view source,
                    std::u16string_view description) {
    SetErrorInfo(0, CreateErrorInfo(iid, source, description).Get());
    return hr;
}

} // namespace com
