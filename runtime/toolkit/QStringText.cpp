// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/QStringText.h"

#include "text/CodePage.h"

// Converts narrow strings to QString and back through UTF-16, passing lengths along so that a null
// character within the UTF-16 text does not end it.
QString ToQString(const std::string& text) {
    const std::u16string wide = ToWide(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text) {
    return FromWide(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())));
}
