// SPDX-License-Identifier: GPL-3.0-or-later
// Messages in the user's language: each is written in English in the code, as a whole sentence
// with %1, %2, … for what is filled in, and looked up in the catalog (Catalog.h) by Qt's
// translation system. lupdate reads calls of Tr as it reads QCoreApplication::translate's.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>
#include <type_traits>

namespace translation {

// `source` in the user's language when the catalog holds it for `context` (the part of the
// program that says it: "acstool", "charfile", "engine", "voices"), else `source` itself.
inline QString Tr(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

namespace detail {

inline QString Argument(const std::string& text) {
    return QString::fromStdString(text);
}
inline QString Argument(const char* text) {
    return QString::fromUtf8(text);
}
inline QString Argument(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
inline QString Argument(const QString& text) {
    return text;
}
template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
QString Argument(Number number) {
    return QString::number(number);
}

} // namespace detail

// `pattern` with %1, %2, … replaced by `arguments` in order, all at once, so that a %2 inside
// the first argument stays as it is. Numbers are written in plain digits.
template <class... Arguments>
std::string Filled(const QString& pattern, const Arguments&... arguments) {
    if constexpr (sizeof...(arguments) == 0) {
        return pattern.toStdString();
    } else {
        return pattern.arg(detail::Argument(arguments)...).toStdString();
    }
}

} // namespace translation
