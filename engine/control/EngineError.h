// How the engine fails a call: a status, with a description for the caller's error report.
#pragma once

#include "com/ErrorInfo.h"

#include <string_view>

namespace engine {

inline HRESULT Fail(const IID& iid, std::u16string_view description, HRESULT hr = E_FAIL) {
    return com::ReportError(hr, iid, u"familiar", description);
}

} // namespace engine
