// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Exception.h"

#include <cstdio>

namespace {

// Supplies the text and class name under which a failure is shown. An empty message is replaced by
// the system's text for the code or, without one, by the code in eight hexadecimal digits:
// 0x80004005 gives "OLE error 80004005".
std::string StatusText(HRESULT errorCode) {
    std::string text = SystemErrorText(errorCode);
    if (text.empty()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "OLE error %.8x", static_cast<unsigned>(errorCode));
        text = buffer;
    }
    return text;
}

} // namespace

EOleSysError::EOleSysError(const std::string& message, HRESULT errorCode)
    : EOleError(message.empty() ? StatusText(errorCode) : message), errorCode_(errorCode) {}

const char* ExceptionClassName(const std::exception& failure) {
    if (const auto* ours = dynamic_cast<const Exception*>(&failure)) {
        return ours->ClassName();
    }
    return "Exception";
}
