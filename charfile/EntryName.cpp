// SPDX-License-Identifier: GPL-3.0-or-later
#include "charfile/EntryName.h"

#include "translation/Tr.h"

#include <QString>
#include <QStringDecoder>

#include <string_view>

namespace charfile {
namespace {

using translation::Filled;
using translation::Tr;

// Valid UTF-8 decodes and encodes back to the same bytes; anything else comes back changed.
bool IsUtf8(std::string_view name) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    return !decode.hasError() && text.toStdString() == name;
}

// U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
bool HoldsC1Control(std::string_view name) {
    for (std::size_t at = name.find('\xC2'); at != std::string_view::npos && at + 1 < name.size();
         at = name.find('\xC2', at + 1)) {
        const auto next = static_cast<unsigned char>(name[at + 1]);
        if (next >= 0x80 && next <= 0x9F) {
            return true;
        }
    }
    return false;
}

// The longest part a Linux file system takes (NAME_MAX), so that what the reader accepts `unpack`
// can make.
constexpr std::size_t kLongestPart = 255;

} // namespace

std::string UnsafeEntryNameReason(std::string_view name) {
    if (name.empty()) {
        return Filled(Tr("charfile", "the name is empty"));
    }
    if (name.find('\0') != std::string_view::npos) {
        return Filled(Tr("charfile", "the name holds a null character"));
    }
    bool ascii = true;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return Filled(Tr("charfile", "the name holds a control character"));
        }
        ascii = ascii && byte < 0x80;
    }
    // ASCII is UTF-8 as it stands; only other names need decoding.
    if (!ascii && !IsUtf8(name)) {
        return Filled(Tr("charfile", "the name is not in UTF-8"));
    }
    if (!ascii && HoldsC1Control(name)) {
        return Filled(Tr("charfile", "the name holds a control character"));
    }
    if (name.find('\\') != std::string_view::npos) {
        return Filled(Tr("charfile", "the name holds a backslash"));
    }
    if (name.front() == '/') {
        return Filled(Tr("charfile", "the name is absolute"));
    }
    std::string_view rest = name;
    // A folder's name ends with its one slash.
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty()) {
            return Filled(Tr("charfile", "the name holds two slashes in a row"));
        }
        if (part == "..") {
            return Filled(Tr("charfile", "the name holds a step up \"..\""));
        }
        if (part == ".") {
            return Filled(Tr("charfile", "the name holds a part \".\""));
        }
        if (part.size() > kLongestPart) {
            return Filled(Tr("charfile", "a part of the name is longer than %1 bytes"),
                          static_cast<int>(kLongestPart));
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(slash + 1);
    }
}

} // namespace charfile
