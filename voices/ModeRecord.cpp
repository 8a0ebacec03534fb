// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/ModeRecord.h"

#include "text/CodePage.h"
#include "voices/Engines.h"
#include "voices/ModeGuid.h"

#include <QString>

#include <array>
#include <cstring>
#include <string_view>

namespace voices {
namespace {

// `text` (UTF-8) in the system code page, as much of it as fits in `field` with a NUL after;
// it is cut between characters, never inside one.
template <std::size_t N> void PutText(char (&field)[N], std::string_view text) {
    std::u16string wide =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    std::string bytes = FromWide(wide);
    while (bytes.size() > N - 1) {
        wide.pop_back();
        if (!wide.empty() && wide.back() >= 0xD800 && wide.back() <= 0xDBFF) {
            wide.pop_back();
        }
        bytes = FromWide(wide);
    }
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), bytes.size());
}

// The primary language of a tag as a language ID, for the languages people ask for most.
std::uint16_t LanguageId(std::string_view tag) {
    struct Primary {
        std::string_view code;
        std::uint16_t id;
    };
    static constexpr std::array<Primary, 16> kPrimary{{
        {"ar", 0x01},
        {"cs", 0x05},
        {"da", 0x06},
        {"de", 0x07},
        {"el", 0x08},
        {"en", 0x09},
        {"es", 0x0A},
        {"fi", 0x0B},
        {"fr", 0x0C},
        {"it", 0x10},
        {"ja", 0x11},
        {"nl", 0x13},
        {"pl", 0x15},
        {"pt", 0x16},
        {"ru", 0x19},
        {"uk", 0x22},
    }};
    const std::string_view code = tag.substr(0, tag.find('-'));
    for (const Primary& p : kPrimary) {
        if (p.code == code) {
            return p.id;
        }
    }
    return 0;
}

} // namespace

TTSMODEINFOA ModeRecord(const VoiceMode& mode) {
    TTSMODEINFOA record{};
    record.gEngineID = EngineGuid(mode.engine);
    if (VoiceEngine* engine = EngineNamed(mode.engine)) {
        PutText(record.szMfgName, engine->Maker());
        PutText(record.szProductName, engine->Version());
    }
    record.gModeID = mode.id;
    PutText(record.szModeName, mode.name);
    record.language = LanguageId(mode.languageTag);
    PutText(record.szLanguageTag, mode.languageTag);
    PutText(record.szVoiceName, mode.voiceId);
    return record;
}

std::vector<TTSMODEINFOA> ModeRecords(const VoiceCatalog& catalog) {
    std::vector<TTSMODEINFOA> records;
    records.reserve(catalog.Modes().size());
    for (const VoiceMode& mode : catalog.Modes()) {
        records.push_back(ModeRecord(mode));
    }
    return records;
}

} // namespace voices
