// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/ShownText.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace charfile {
namespace {

bool IsInvisible(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string Shown(std::string_view utf8) {
    // Bytes that are not UTF-8 show as U+FFFD, as they would anywhere; a leading byte order mark
    // is a character like any other here.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QString shown;
    shown.reserve(text.size());
    for (const uint c : text.toUcs4()) {
        if (IsInvisible(c)) {
            shown += c > 0xFFFF ? QString::asprintf("\\U%08X", c) : QString::asprintf("\\u%04X", c);
        } else {
            shown += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        }
    }
    return shown.toStdString();
}

} // namespace charfile
