// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/Apartment.h"

#include "com/ErrorInfo.h"

namespace {
// Keeps COM's initialisation count and threading model separately for each thread, so no lock is
// needed. CoInitializeEx fixes the model while the count is zero, and CoUninitialize undoes one
// counted call at a time.
struct ThreadApartment {
    int initCount = 0;
    DWORD model = COINIT_APARTMENTTHREADED;
};
thread_local ThreadApartment tApartment;
} // namespace

HRESULT CoInitializeEx(void* reserved, DWORD model) {
    if (reserved) {
        return E_INVALIDARG;
    }
    if (tApartment.initCount > 0) {
        if (tApartment.model != model) {
            return RPC_E_CHANGED_MODE;
        }
        ++tApartment.initCount;
        return S_FALSE;
    }
    tApartment.model = model;
    tApartment.initCount = 1;
    return S_OK;
}

void CoUninitialize() {
    if (tApartment.initCount == 0) {
        return;
    }
    // Dropping the thread's error object waits for the last balancing call.
    if (--tApartment.initCount == 0) {
        SetErrorInfo(0, nullptr);
    }
}

namespace com {
bool IsInitializedOnThisThread() {
    return tApartment.initCount > 0;
}
} // namespace com
