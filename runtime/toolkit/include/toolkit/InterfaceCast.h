// SPDX-License-Identifier: GPL-3.0-or-later
// Asking an object for another of its interfaces, as a failure when it does not offer it.
#pragma once

#include "com/ComPtr.h"
#include "toolkit/Exception.h"

// Throws EIntfCastError when `from` is empty or does not offer T.
template <class T, class U> ComPtr<T> InterfaceCast(const ComPtr<U>& from) {
    ComPtr<T> result;
    if (!from || FAILED(from.As(result)) || !result) {
        throw EIntfCastError();
    }
    return result;
}
