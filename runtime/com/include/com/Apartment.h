// SPDX-License-Identifier: GPL-3.0-or-later
// Per-thread COM initialisation, counted: every successful CoInitializeEx needs a CoUninitialize.
#pragma once

#include "com/HResult.h"

enum : DWORD {
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
};

// S_OK the first time on a thread, S_FALSE again with the same model, RPC_E_CHANGED_MODE
// (not counted) with another one.
HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();

namespace com {
bool IsInitializedOnThisThread();
}
