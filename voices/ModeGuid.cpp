// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeGuid.h"

#include <QCryptographicHash>

#include <array>
#include <string>

namespace voices {
namespace {

// Our own namespace for mode and engine names.
constexpr GUID kNamespace{
    0x11EF7E1B, 0x2CF0, 0x4E0C, {0x8D, 0xB6, 0x45, 0x57, 0xA1, 0xF0, 0x6C, 0x4A}};

// The GUID's bytes in network order, as name-based UUIDs hash them.
std::array<std::uint8_t, 16> NetworkBytes(const GUID& guid) {
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i) {
        // The highest byte goes first whatever the machine's byte order: 0x01020304 gives 1, 2, 3,
        // 4.
        bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
    }
    bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<std::uint8_t>(guid.Data2);
    bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<std::uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i) {
        bytes[8 + i] = guid.Data4[i];
    }
    return bytes;
}

} // namespace

// Hashes the namespace's bytes followed by the name and keeps the first 16 of SHA-1's 20 bytes, so
// the same space and name give the same GUID in every run.
GUID NameBasedGuid(const GUID& space, std::string_view name) {
    const auto spaceBytes = NetworkBytes(space);
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(QByteArrayView(spaceBytes.data(), spaceBytes.size()));
    sha1.addData(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    const QByteArray hash = sha1.result();
    std::array<std::uint8_t, 16> b{};
    for (int i = 0; i < 16; ++i) {
        b[i] = static_cast<std::uint8_t>(hash[i]);
    }
    // The standard's marks for a name-based SHA-1 UUID: version 5 in the high half of byte 6, and
    // the variant in the top two bits of byte 8, which then lies between 0x80 and 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x50);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    GUID guid{};
    // The reverse of NetworkBytes: the bytes 1, 2, 3, 4 become 0x01020304 again.
    guid.Data1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                 (std::uint32_t{b[2]} << 8) | b[3];
    guid.Data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
    guid.Data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
    for (int i = 0; i < 8; ++i) {
        guid.Data4[i] = b[8 + i];
    }
    return guid;
}

GUID EngineGuid(std::string_view engine) {
    return NameBasedGuid(kNamespace, engine);
}

// The colon keeps pairs apart that would otherwise join to the same text: "ab" with "c" and "a"
// with "bc" hash as "ab:c" and "a:bc". Changing this form or kNamespace changes the GUIDs of all
// modes.
GUID ModeGuid(std::string_view engine, std::string_view voiceId) {
    std::string name(engine);
    name += ':';
    name += voiceId;
    return NameBasedGuid(kNamespace, name);
}

} // namespace voices
