// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/PreferredVoices.h"

#include "voices/ModeGuid.h"

#include <array>
#include <string_view>

namespace voices {
namespace {

struct Preferred {
    std::string_view engine;
    std::string_view voice;
};

// In the order of their word error rates in docs/benchmarks.md ("Intelligibility"); espeak-ng's
// English comes after these.
constexpr std::array<Preferred, 3> kEnglish{{
    {"festival", "cmu_us_slt_arctic_hts"},
    {"flite", "rms"},
    {"flite", "slt"},
}};

bool English(const std::string& tag) {
    return tag.size() >= 2 && (tag[0] | 0x20) == 'e' && (tag[1] | 0x20) == 'n' &&
           (tag.size() == 2 || tag[2] == '-' || tag[2] == '_');
}

} // namespace

std::optional<VoiceChoice> PreferredVoice(const VoiceCatalog& catalog,
                                          const std::string& languageTag) {
    if (!English(languageTag)) {
        return std::nullopt;
    }
    for (const Preferred& p : kEnglish) {
        if (const VoiceMode* mode = catalog.Find(ModeGuid(p.engine, p.voice))) {
            return VoiceChoice{mode->engine, mode->voiceId, languageTag};
        }
    }
    return std::nullopt;
}

} // namespace voices
