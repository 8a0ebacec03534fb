// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine fails a call: a status, with a description for the caller's error report.
#pragma once

#include "com/ErrorInfo.h"
#include "text/Utf.h"

#include <string>
#include <string_view>

namespace engine {

inline HRESULT Fail(const IID& iid, std::u16string_view description, HRESULT hr = E_FAIL) {
    return com::ReportError(hr, iid, u"familiar", description);
}

// The same with the description in UTF-8, as translation::Filled writes it.
inline HRESULT Fail(const IID& iid, const std::string& description, HRESULT hr = E_FAIL) {
    return Fail(iid, Utf8ToUtf16(description), hr);
}

} // namespace engine
