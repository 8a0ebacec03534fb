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

// In the order of their word error rates under bench/intelligibility (docs/benchmarks.md,
// "Intelligibility"): flite's rms 22 %, Festival's HTS voice 24 %, flite's kal16 28 % and awb
// 33 %, slt 45 %. espeak-ng's English (75 %) comes after these, and so does flite's kal (73 %, an
// 8 kHz voice), which is not measurably better than it.
constexpr std::array<Preferred, 5> kEnglish{{
    {"flite", "rms"},
    {"festival", "cmu_us_slt_arctic_hts"},
    {"flite", "kal16"},
    {"flite", "awb"},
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
