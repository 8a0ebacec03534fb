// SPDX-License-Identifier: GPL-3.0-or-later
// COM initialised on this thread for as long as the scope lives.
#pragma once

#include "com/Apartment.h"

class ApartmentScope {
public:
    explicit ApartmentScope(DWORD model = COINIT_APARTMENTTHREADED)
        : result_(CoInitializeEx(nullptr, model)) {}
    ApartmentScope(const ApartmentScope&) = delete;
    ApartmentScope& operator=(const ApartmentScope&) = delete;
    ~ApartmentScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }

    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};
