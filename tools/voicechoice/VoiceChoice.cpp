// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceChoice.h"

#include "text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace tools {
namespace {

// Letter case and the spelling of separators aside.
std::string Folded(const std::string& text) {
    std::string folded;
    for (const char c : text) {
        folded.push_back(c == '_' ? '-'
                                  : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

} // namespace

std::vector<NamedVoice> VoicesNamed(const std::vector<NamedVoice>& voices,
                                    const std::string& wanted) {
    std::vector<NamedVoice> named;
    if (wanted.starts_with('{')) {
        const std::optional<GUID> id = GUIDFromString(ToWide(wanted));
        std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                     [&](const NamedVoice& voice) { return id && voice.id == *id; });
        return named;
    }
    const std::string folded = Folded(wanted);
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return Folded(voice.name) == folded; });
    if (!named.empty()) {
        return named;
    }
    // How far a voice's language is from the one wanted; none: not of it.
    const auto distance = [&](const NamedVoice& voice) -> std::optional<std::size_t> {
        const std::string tag = Folded(voice.languageTag);
        if (tag == folded) {
            return 0;
        }
        if (!folded.empty() && tag.starts_with(folded + "-")) {
            return tag.size();
        }
        return std::nullopt;
    };
    std::copy_if(voices.begin(), voices.end(), std::back_inserter(named),
                 [&](const NamedVoice& voice) { return distance(voice).has_value(); });
    std::stable_sort(named.begin(), named.end(), [&](const NamedVoice& a, const NamedVoice& b) {
        return *distance(a) < *distance(b);
    });
    return named;
}

} // namespace tools
